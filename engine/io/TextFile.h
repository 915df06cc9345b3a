#pragma once
// Reads a text file of the file system as UTF-8 (a byte-order mark is honoured, ill-formed bytes become
// U+FFFD). Files of the game's data folder go through Resources instead.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class TextFile {
public:
    // None when the file cannot be opened or read, with an error log line unless nothing is there (a
    // folder or a device in its place, an I/O error, no permission are logged).
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace engine
