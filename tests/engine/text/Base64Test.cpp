/*
 * Pins Base64 encoding and strict decoding with known pairs, a round trip of every byte value,
 * blanks and malformed texts. Decode returns an optional, which keeps an empty result (from empty
 * or blank text) distinct from a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Base64.h"

using engine::Base64;

namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // A single left-over byte gives two digits and "==": f is 0x66, whose bits 011001 10 are
    // filled up with zeros to 25 and 32, the digits Z and g.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), text) << plain;
        const auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_EQ(*decoded, BytesOf(plain)) << text;
    }
}

TEST(Base64Test, EveryByteValueRoundTripsThroughBothExtraCharacters) {
    std::vector<std::uint8_t> bytes;
    // This run already yields both characters: F9 FA FB encodes to "+fr7" and FC FD FE to "/P3+".
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    bytes.push_back(0xFB);  // ends on "+" and "/" digits too
    bytes.push_back(0xFF);
    // 258 bytes are 86 whole groups of three, so no padding is involved here.
    const std::string text = Base64::Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64Test, BlanksAndLineBreaksAreSkipped) {
    // The multiple-of-four rule counts only what is left after skipping: "Zm9v\n" has five
    // characters but four digits. Blanks may also stand before the padding.
    for (const char* text : {"Zm9v\n", " Zm9v", "Zm\r\n9v", "Zg\t=="})
        EXPECT_TRUE(Base64::Decode(text).has_value()) << text;
    EXPECT_EQ(*Base64::Decode("Zm9v\nYmFy"), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
    EXPECT_EQ(Base64::Decode(" \n")->size(), 0u);
}

TEST(Base64Test, MalformedTextIsReportedNotDecoded) {
    // Spare bits are those of the last digit that lie beyond the final byte. In "Zh==" the h is
    // 33, or 100001, and its low four bits are not zero.
    const char* cases[] = {
        "Zg=",               // length not a multiple of four
        "Zg",                // padding missing
        "Z===",              // too much padding
        "====",              // padding only
        "Zm=v",              // padding inside
        "Zm9vYg=A",          // digit after padding
        "Zm-v",              // URL alphabet
        "Zm9v!I",            // a type mark left on
        "Zh==",              // spare bits not zero
        "Zm9=",              // spare bits not zero
        "\xC3\xA9\xC3\xA9",  // non-ASCII
    };
    for (const char* text : cases) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}
