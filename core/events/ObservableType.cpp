#include "core/events/ObservableType.h"

namespace Zendra::detail {

std::string Utf8OfCodeUnit(char16_t unit) {
    const auto c = static_cast<std::uint32_t>(unit);
    // A lone surrogate half is no character of its own: it reads as the replacement character.
    if (c >= 0xD800 && c <= 0xDFFF) return "\xEF\xBF\xBD";
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

}  // namespace Zendra::detail
