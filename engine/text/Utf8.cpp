/*
 * Checks byte sequences against well-formed UTF-8 and turns arbitrary bytes into valid text. One
 * scanner judges the sequence at a position and reports how far to advance; the decoding and
 * validating loops both step by that amount, so they agree on what is ill-formed. Encoding
 * validates first and goes through decoding only when the text needs mending.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `i`, or 0 when it is ill-formed; `consumed` is
// then the length of its maximal subpart (at least 1), which one U+FFFD replaces.
std::size_t SequenceAt(std::span<const std::uint8_t> bytes, std::size_t i, std::size_t& consumed) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) return consumed = 1;

    std::size_t trailing = 0;
    // Narrowed for four leads: E0 and F0 raise the low end to bar overlong forms, ED lowers the
    // high end to bar surrogates (ED A0 would start U+D800), F4 lowers it to stop at U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;  // range of the first trailing byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
    } else if (lead == 0xE0) {
        trailing = 2;
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        trailing = 2;
    } else if (lead == 0xED) {
        trailing = 2;
        high = 0x9F;
    } else if (lead == 0xF0) {
        trailing = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        trailing = 3;
    } else if (lead == 0xF4) {
        trailing = 3;
        high = 0x8F;
    } else {
        // Stray trailing bytes 80 to BF, the overlong leads C0 and C1, and F5 to FF land here.
        consumed = 1;
        return 0;
    }

    std::size_t j = i + 1;
    for (std::size_t k = 0; k < trailing; ++k, ++j) {
        const std::uint8_t lo = (k == 0) ? low : 0x80;
        const std::uint8_t hi = (k == 0) ? high : 0xBF;
        if (j >= bytes.size() || bytes[j] < lo || bytes[j] > hi) {
            // The offending byte is not counted, so it is scanned again as a lead: E2 82 41 gives
            // one U+FFFD, then "A".
            consumed = j - i;
            return 0;
        }
    }
    return consumed = j - i;
}

}  // namespace

std::string Utf8::Decode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Only a first estimate: a lone bad byte grows to three.
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 0;
        if (SequenceAt(bytes, i, consumed) > 0)
            text.append(reinterpret_cast<const char*>(bytes.data() + i), consumed);
        else
            text += kReplacement;
        i += consumed;
    }
    return text;
}

std::vector<std::uint8_t> Utf8::Encode(std::string_view text) {
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (IsValid(text)) return {raw.begin(), raw.end()};
    const std::string mended = Decode(raw);
    return {mended.begin(), mended.end()};
}

bool Utf8::IsValid(std::string_view text) {
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t consumed = 0;
        if (SequenceAt(raw, i, consumed) == 0) return false;
        i += consumed;
    }
    return true;
}

std::string Utf8::DecodeText(std::span<const std::uint8_t> bytes) {
    // Decode would keep a leading EF BB BF as U+FEFF, since it is well-formed; just one is dropped
    // here.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) bytes = bytes.subspan(3);
    return Decode(bytes);
}

}  // namespace engine
