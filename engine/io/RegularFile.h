#pragma once
// Reads a whole file of the file system. Anything that is no regular file (a folder, a device, a pipe) is
// refused before a byte is read, and every failure comes back as a status with its reason, never as an
// exception, whatever the system answers. Also finds a free name beside a file to set a copy aside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class RegularFile {
public:
    enum class Status { Read, Missing, NotAFile, TooLarge, Failed };

    // The bytes of the file at `path`. On anything but Read, `bytes` is empty and `error` says why.
    // Missing: nothing is there (or a folder on the way is no folder).
    static Status ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                          std::string& error, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // `base` when nothing is there, else the first of base.1, base.2, ... that is free; empty when all
    // of the first thousand are taken.
    static std::filesystem::path FreeName(const std::filesystem::path& base);
};

}  // namespace engine
