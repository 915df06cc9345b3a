/*
 * Turns bytes into groups of four Base64 characters and back through two tables, the alphabet and
 * its inverse, which is computed from it at compile time so that the two cannot disagree. Encode
 * takes any input; Decode strips blanks, checks the length, works out the padding, and gives up at
 * the first bad digit or nonzero spare bit.
 */
#include "engine/text/Base64.h"

#include <array>
#include <string>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    // 0 is a real digit value (that of 'A'), so characters outside the alphabet need a mark of
    // their own.
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The missing bytes count as zero: the single byte 0xFF gives the digits 63 and 48, so
        // "/w==".
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // Blanks and line breaks are skipped, as the platform's decoder skips them (remote values may be wrapped).
    std::string compact;
    if (text.find_first_of(" \t\r\n") != std::string_view::npos) {
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
        // The view now points into compact, which is declared outside the block so that it
        // outlives the loop below.
        text = compact;
    }
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Nonempty text has at least four characters here, so size() - 2 is in range. A third '='
    // stays among the digits and is refused there.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    const std::size_t digits = text.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::int8_t value = kReverse[static_cast<unsigned char>(text[i])];
        if (value < 0) return std::nullopt;  // also a "=" before the end
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 1) {  // three digits: 18 bits, two bytes and two spare bits
        if (group & 0x3) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (padding == 2) {  // two digits: 12 bits, one byte and four spare bits
        // Without this check "/x==" would decode to 0xFF just as "/w==" does, and one value would
        // have several texts.
        if (group & 0xF) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    }
    return bytes;
}

}  // namespace engine
