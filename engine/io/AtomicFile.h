#pragma once
// Replaces a file so that, at every moment and after a crash, it holds either the old or the new content
// whole: the bytes go to a temporary file beside it, are made durable, and the temporary is renamed over it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // False with `error` set when anything fails; the old file is then untouched and no temporary is left.
    // The temporary is `path` + ".tmp", or a name of its own per call with `uniqueTemporary` (several
    // writers of one file, such as two processes sharing a folder).
    static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                        bool uniqueTemporary = false);
    static bool Replace(const std::filesystem::path& path, std::string_view text, std::string& error,
                        bool uniqueTemporary = false) {
        return Replace(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error,
                       uniqueTemporary);
    }
};

}  // namespace engine
