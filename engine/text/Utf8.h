#pragma once
// UTF-8 text from bytes and back. Texts in the program are UTF-8 in std::string; bytes that are not
// well-formed UTF-8 are read, as the platform's decoder reads them, with U+FFFD in their place.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    // Well-formed UTF-8 text of `bytes`. Each maximal ill-formed subpart (an invalid lead byte, a
    // sequence cut short, an overlong form, a surrogate, a code point above U+10FFFF) becomes one
    // U+FFFD; decoding goes on after it. A leading byte-order mark is kept as U+FEFF.
    static std::string Decode(std::span<const std::uint8_t> bytes);
    // The same for the content of a text file or reply: a leading byte-order mark is honoured and dropped.
    static std::string DecodeText(std::span<const std::uint8_t> bytes);

    // The UTF-8 bytes of `text` with no byte-order mark; ill-formed parts become U+FFFD as in Decode.
    static std::vector<std::uint8_t> Encode(std::string_view text);

    static bool IsValid(std::string_view text);
};

}  // namespace engine
