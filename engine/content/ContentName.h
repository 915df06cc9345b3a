#pragma once
// Names that arrive with downloaded content (bundle names, asset paths inside a bundle) are checked
// before they are used, and never become file paths; in an address each segment is percent-encoded.
#include <string>
#include <string_view>

namespace engine {

class ContentName {
public:
    static constexpr std::size_t kMaxLength = 512;

    // True for a relative name of "/"-separated segments: not empty, no empty, "." or ".." segment, no
    // leading "/", no "\\", ":" or control character, at most kMaxLength bytes.
    static bool IsSafe(std::string_view name);
    // The name with every byte outside [A-Za-z0-9-._~/] percent-encoded, for use in an address.
    static std::string EncodeForUrl(std::string_view name);
};

}  // namespace engine
