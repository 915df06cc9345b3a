/*
 * Checks small text helpers on literal inputs: choosing one language out of a two-language JSON
 * text, carrying a date through JSON as a tick count, joining strings and taking a file name from
 * a link. The tests share no state; they hand a value in and compare what comes back. The link
 * test also reads the captured log, because an empty name can be a valid result as well as a
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/StringExtensions.h"
#include "core/text/TextLanguage.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/text/JsonRecord.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

TEST(TextLanguageTest, PicksTheHalfOfThePairOrKeepsPlainText) {
    const std::string pair = R"({"kor": "가", "eng": "A"})";
    EXPECT_EQ(TextLanguage::GetText(0, pair), "가");
    EXPECT_EQ(TextLanguage::GetText(1, pair), "A");
    EXPECT_EQ(TextLanguage::GetText(2, pair), "A");
    EXPECT_EQ(TextLanguage::GetText(-1, pair), "A");
    // An object with one language still counts as a pair, so the absent half reads as empty; the
    // loop's {"kor": 1} holds no text and comes back unchanged.
    EXPECT_EQ(TextLanguage::GetText(0, R"({"eng": "only"})"), "");
    for (const char* plain :
         {"공지 사항", "", "null", "42", "[1]", R"("quoted")", "{broken", R"({"kor": 1})"})
        EXPECT_EQ(TextLanguage::GetText(1, plain), plain) << plain;
}

TEST(DateTimeJsonDataTest, ReadsAndWritesTheTicks) {
    using JsonData = DateTimeExtensions::JsonData;
    const engine::DateTime time(2024, 3, 5, 13, 7, 9);
    EXPECT_EQ(engine::JsonRecord::ToJson(JsonData(time)),
              R"({"value":)" + std::to_string(time.Ticks()) + "}");
    auto read = engine::JsonRecord::FromJson<JsonData>(R"({"value": 638452324290000000})");
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<engine::DateTime>(*read), engine::DateTime(638452324290000000));
    // Ticks past the calendar read back as its end.
    read = engine::JsonRecord::FromJson<JsonData>(R"({"value": 9223372036854775807})");
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<engine::DateTime>(*read), engine::DateTime::MaxValue());
    EXPECT_FALSE(engine::JsonRecord::FromJson<JsonData>(R"({"value": "soon"})"));
}

TEST(StringExtensionsTest, Attach) {
    EXPECT_EQ(StringExtensions::Attach("", "b", ","), "b");
    EXPECT_EQ(StringExtensions::Attach("a", "b", ","), "a,b");
    // An empty part brings no separator, so the result does not end in a stray comma.
    EXPECT_EQ(StringExtensions::Attach("a", "", ","), "a");
    EXPECT_EQ(StringExtensions::Attach("a", "b", ""), "ab");
}

TEST(StringExtensionsTest, FileNameFromUrl) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The first link loses its folders, ?x=1 and #top, and %20 becomes a space; the lone % of 100%
    // is no escape and stays.
    for (Case c : {Case{"https://cdn.example.com/a/b/file%20name.png?x=1#top", "file name.png"},
                   Case{"http://example.com/bundle", "bundle"}, Case{"HTTP://example.com/dir/", ""},
                   Case{"http://example.com", ""}, Case{"file:///tmp/data/x.txt", "x.txt"},
                   Case{"https://example.com/100%", "100%"}})
        EXPECT_EQ(StringExtensions::GetFileNameFromUrl(c.url), c.name) << c.url;

    testing_support::LogCapture log;
    for (const char* notALink : {"", "images/x.png", "/tmp/x.png", "http:///x.png", "1http://a/b", "http:"}) {
        log.Clear();
        EXPECT_EQ(StringExtensions::GetFileNameFromUrl(notALink), "") << notALink;
        EXPECT_TRUE(
            log.Contains(std::string("StringExtensions.GetFileNameFromUrl(") + notALink + ") is failed!"))
            << notALink;
    }
}
