#pragma once
// Read-only access to the game's data by path relative to the data folder (Application::dataPath()).
// A path that would leave the data folder (absolute, "..", a symbolic link pointing outside, empty) is
// refused with a log line. Loaders of clips and sprites build on FullPath and LoadBytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The raw bytes of the resource; none when it is missing, unreadable or refused (a folder or a device
    // in its place and a failed read are logged, like a refusal).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    // The resource read as UTF-8 text, a leading byte-order mark dropped and ill-formed bytes as U+FFFD.
    static std::optional<std::string> LoadText(const std::string& path);
    // True when the path names a regular file inside the data folder.
    static bool Exists(const std::string& path);
    // The absolute path of the file the path names, its links resolved; none when it is missing or refused.
    static std::optional<std::string> FullPath(const std::string& path);
};

}  // namespace engine
