#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Color kBase = Color::black();
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

TEST(RichTextTest, ColourTagsSplitTheTextAndBadTagsStayAsWritten) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"a<color=#ff0000>red</color>b", {{"a", kBase}, {"red", kRed}, {"b", kBase}}},
        {"<color=#FF0000>r<color=#00ff00>g</color>r</color>", {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"<color=#ff000080>half</color>", {{"half", Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"<color=#ff0000>\xea\xb4\x91\n\xeb\x8f\x99</color>",
         {{"\xea\xb4\x91\n\xeb\x8f\x99", kRed}}},  // Hangul
        // Drawn as written: a bad colour, an unknown tag, a tag without its partner, an unclosed bracket.
        {"<color=#ff00zz>x</color>", {{"<color=#ff00zz>x</color>", kBase}}},
        {"<b>x</b>", {{"<b>x</b>", kBase}}},
        {"<color=#ff0000>x", {{"<color=#ff0000>x", kBase}}},
        {"x</color>", {{"x</color>", kBase}}},
        {"a<color=#ff0000", {{"a<color=#ff0000", kBase}}},
        {"<color=#ff0000></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
    EXPECT_EQ(RichText::StripTags("Score <color=#ff0000>3</color> points"), "Score 3 points");
}

TEST(RichTextTest, LabelWithoutRichTextDrawsTagsAsText) {
    Label label;
    label.setText("<color=#ff0000>3</color>");
    label.setColor(kGreen);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"3", kRed}}));
    label.setSupportRichText(false);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"<color=#ff0000>3</color>", kGreen}}));
}

}  // namespace
