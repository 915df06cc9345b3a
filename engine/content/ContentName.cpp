/*
 * Checks content names segment by segment and percent-encodes them for addresses, byte by byte and
 * without any state.
 */
#include "engine/content/ContentName.h"

namespace engine {

bool ContentName::IsSafe(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength || name.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes the end so that a trailing "/" is caught: for "a/" start becomes 2, equal
    // to the size, and the empty segment fails.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

std::string ContentName::EncodeForUrl(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    // Unsigned bytes keep the shift below within 0 to 15; a space (0x20) becomes "%20".
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace engine
