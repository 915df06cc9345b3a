/*
 * Checks how marked-up text is cut into runs of one style, and which tags are kept as literal
 * text. Most tests feed strings to RichText::Parse with a base colour and compare the whole list
 * of runs; the last goes through Label, which supplies its own colour and can turn tags off.
 */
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
    // Empty stretches produce no run, so an empty string and an empty tag pair both give an empty
    // list. A closing tag brings back the enclosing colour, which is why the last r is red again.
    // Two further hex digits set the alpha: 80 is 128 of 255.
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
        {"<i>x</i>", {{"<i>x</i>", kBase}}},
        {"<color=#ff0000>x", {{"<color=#ff0000>x", kBase}}},
        {"x</color>", {{"x</color>", kBase}}},
        {"a<color=#ff0000", {{"a<color=#ff0000", kBase}}},
        {"<color=#ff0000></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
    EXPECT_EQ(RichText::StripTags("Score <color=#ff0000>3</color> points"), "Score 3 points");
}

TEST(RichTextTest, BoldAndSizeTagsStyleTheirPartsAndMalformedOnesStayAsWritten) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The fields after the colour are bold and size, left at false and 0 when no tag sets them. In
    // the overlapping case, the bold ends at its own closing tag while red goes on, so z is red
    // but not bold. A size of zero or one that is not a number makes both tags of the pair
    // literal.
    const Case cases[] = {
        {"a<b>b</b>", {{"a", kBase}, {"b", kBase, true}}},
        {"<size=30>big</size>s", {{"big", kBase, false, 30}, {"s", kBase}}},
        {"<b><color=#ff0000>x<size=8>y</size></color></b>", {{"x", kRed, true}, {"y", kRed, true, 8}}},
        // A closing tag closes the innermost open tag of its own kind.
        {"<b>x<color=#ff0000>y</b>z</color>", {{"x", kBase, true}, {"y", kRed, true}, {"z", kRed}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", kBase}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", kBase}}},
        {"<size=12>x", {{"<size=12>x", kBase}}},
        {"<b>x</size>", {{"<b>x</size>", kBase}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
}

TEST(RichTextTest, LabelWithoutRichTextDrawsTagsAsText) {
    Label label;
    label.setText("<color=#ff0000>3</color>");
    // Differs from the tag's red, so the runs show whether the colour came from the tag or from
    // the label.
    label.setColor(kGreen);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"3", kRed}}));
    label.setSupportRichText(false);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"<color=#ff0000>3</color>", kGreen}}));
    // The label's own bold applies even with tags switched off.
    label.setBold(true);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"<color=#ff0000>3</color>", kGreen, true}}));
}

}  // namespace
