#pragma once
// Base64 text of bytes (standard alphabet, "=" padding, one line) and its strict reverse, which only lets
// blanks and line breaks pass.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // The bytes of `text`, or nothing when `text` is not canonical Base64: a character outside the
    // alphabet, a length that is not a multiple of four, padding anywhere but at the end, or spare bits
    // that are not zero. Blanks, tabs and line breaks (' ', '\t', '\r', '\n') are skipped wherever they
    // stand before any of that is checked, as the platform's decoder skips them, so wrapped text decodes.
    // Damaged stored data is found here rather than handed on as bytes.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
