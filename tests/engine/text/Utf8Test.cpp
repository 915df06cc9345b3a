#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

using engine::Utf8;

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

std::string DecodeText(std::string_view raw) {
    return Utf8::Decode(std::vector<std::uint8_t>(raw.begin(), raw.end()));
}

}  // namespace

TEST(Utf8Test, WellFormedTextIsKeptAsItIs) {
    const char* cases[] = {"",
                           "GRAPHIC_QUALITY",
                           "\xEC\x8B\x9C\xEA\xB0\x84,\xEB\xA1\x9C\xEA\xB7\xB8",
                           "\xF0\x9F\x98\x80",
                           "\xEF\xBB\xBF"
                           "A" /* a byte-order mark is not stripped */,
                           "\xF4\x8F\xBF\xBF"};
    for (const char* text : cases) {
        EXPECT_EQ(DecodeText(text), text);
        EXPECT_TRUE(Utf8::IsValid(text));
        const std::vector<std::uint8_t> bytes = Utf8::Encode(text);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    }
    EXPECT_EQ(DecodeText(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8Test, EachMaximalIllFormedSubpartBecomesOneReplacement) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x80", R},
        {"\xFF", R},
        {"\xC0\xAF", R + R},                  // overlong lead
        {"\xE0\x80\xAF", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xE2\x82", R},                      // cut short at the end
        {"\xE2\x82"
         "A",
         R + "A"},  // cut short before a character
        {"\xF0\x9F\x98", R},
        {"a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
    };
    for (const auto& [raw, expected] : cases) {
        EXPECT_EQ(DecodeText(raw), expected);
        EXPECT_FALSE(Utf8::IsValid(raw));
        const std::vector<std::uint8_t> bytes = Utf8::Encode(raw);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    }
}
