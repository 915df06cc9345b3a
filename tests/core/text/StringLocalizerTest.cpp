/*
 * Tests StringLocalizer, which parses a table for one language, answers lookups by id, remembers
 * the chosen language in the player prefs and masks banned words. Parsing and lookups work on
 * class-level state and need no placed object, while changing the language goes through the
 * localizer in the scene, which holds the table text and the font options. A change loads the
 * table first, and after a successful load the language is stored and the event raised. A failed
 * lookup gives the id back, so missing text stays visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/StringLocalizer.h"
#include "core/text/TimeFormat.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/device/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra;
using LANGUAGE = StringLocalizer::LANGUAGE;

namespace {

// CR LF line ends, as the reader expects of every table.
const std::string kTable =
    "KEY_TEXT,TEXT_KOR,TEXT_ENG\r\n"
    "HELLO,안녕,Hello\r\n"
    "HELLO,두번째,Second\r\n"
    "TWO_LINES,A\\nB,C\\nD\r\n"
    "ONLY_KOREAN,한국어만,\r\n"
    "SAME,SAME,SAME\r\n"
    "ESCAPED\\nID,,\r\n"
    ",빈 아이디,empty id\r\n"
    "SHORT\r\n";

// A headless engine, a fresh player's data folder and a device language; the localizer's class-level
// state is emptied before and after.
class StringLocalizerTest : public testing_support::EngineTest {
protected:
    StringLocalizerTest() {
        engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
        Reset();
    }
    ~StringLocalizerTest() override {
        // The recording listener holds this, so it is removed while raised still exists.
        Reset();
        engine::Device::SetSystemLanguage(std::nullopt);
    }

    static void Reset() {
        // Three separate pieces of class-level state are emptied: the listeners, the text table
        // and the banned words.
        StringLocalizer::onLanguage.DeleteAll();
        StringLocalizer::ParseTable("", LANGUAGE::KOREAN);
        StringLocalizer::ParseBannedWord("", LANGUAGE::KOREAN);
    }

    // Places the localizer in a scene with the given table text and options, and records onLanguage.
    StringLocalizer* PlaceLocalizer(std::optional<std::string> table,
                                    std::vector<StringLocalizer::Option> options = {}) {
        // The listener is added before the scene loads so that the event raised on waking is
        // recorded too.
        StringLocalizer* placed = nullptr;
        StringLocalizer::onLanguage.Add(
            EventEx::On<LANGUAGE>([this](const LANGUAGE& language) { raised.push_back(language); }));
        // Building inside a scene lets the table and options be set before the localizer wakes and
        // reads them. The builder refers to the locals of this call, so the scene must be loaded
        // before the call returns and not again later.
        engine.RegisterScene("scene", [&] {
            placed = engine::Entity::Create("Localizer")->AddComponent<StringLocalizer>();
            placed->SetTextAsset(table);
            placed->SetLanguageOptions(options);
        });
        engine.LoadScene("scene");
        return placed;
    }

    static int StoredLanguage() {
        // Korean is stored as 0, so -1 is used to mean that nothing has been stored.
        return engine::PlayerPrefs::GetInt(StringLocalizer::PREFS_KEY_LANGUAGE, -1);
    }

    testing_support::PlayerDataFolder persistent;
    std::vector<LANGUAGE> raised;
};

}  // namespace

TEST_F(StringLocalizerTest, TableRowsInTheLanguageColumn) {
    ASSERT_TRUE(StringLocalizer::ParseTable(kTable, LANGUAGE::KOREAN));
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "안녕");  // the first row of an id wins
    EXPECT_EQ(StringLocalizer::GetLocalizedString("TWO_LINES"), "A\nB");
    // The id is looked up with its backslash and n as written, but the fallback passes through the
    // escape step and comes back with a real line break.
    EXPECT_EQ(StringLocalizer::GetLocalizedString("ESCAPED\\nID"), "ESCAPED\nID");  // empty text: the id
    EXPECT_EQ(StringLocalizer::GetLocalizedString("SAME"), "SAME");
    // A row without the text columns does not fail the whole table; its id is shown instead.
    EXPECT_EQ(StringLocalizer::GetLocalizedString("SHORT"), "SHORT");
    EXPECT_EQ(StringLocalizer::GetLocalizedString("MISSING"), "MISSING");
    EXPECT_EQ(StringLocalizer::GetLocalizedString(""), "");

    // Every language but Korean reads the English column.
    ASSERT_TRUE(StringLocalizer::ParseTable(kTable, LANGUAGE::CHINESE_SIMPLIFIED));
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "Hello");
    EXPECT_EQ(StringLocalizer::GetLocalizedString("TWO_LINES"), "C\nD");
    // An empty English cell falls back to the id and not to the Korean text.
    EXPECT_EQ(StringLocalizer::GetLocalizedString("ONLY_KOREAN"), "ONLY_KOREAN");

    // A table that does not parse leaves no entry behind.
    EXPECT_FALSE(StringLocalizer::ParseTable("", LANGUAGE::ENGLISH));
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "HELLO");
}

TEST_F(StringLocalizerTest, LanguageTables) {
    EXPECT_EQ(StringLocalizer::GetLanguageName(LANGUAGE::KOREAN), "한국어");
    EXPECT_EQ(StringLocalizer::GetLanguageName(LANGUAGE::JAPANESE), "日本語");
    EXPECT_EQ(StringLocalizer::GetLanguageName(LANGUAGE::NONE), "");
    // The value 5 has no entry in the language tables. The name is then empty, whereas the tag and
    // the culture report no value.
    EXPECT_EQ(StringLocalizer::GetLanguageName(static_cast<LANGUAGE>(5)), "");
    EXPECT_EQ(StringLocalizer::GetLanguageTag(LANGUAGE::CHINESE_TRADITIONAL), "zh-TW");
    EXPECT_EQ(StringLocalizer::GetLanguageTag(static_cast<LANGUAGE>(5)), std::nullopt);
    EXPECT_EQ(StringLocalizer::GetLanguageCultureInfo(LANGUAGE::ENGLISH), "en-US");
    EXPECT_EQ(StringLocalizer::GetLanguageCultureInfo(LANGUAGE::NONE), std::nullopt);
    EXPECT_EQ(StringLocalizer::ColName(LANGUAGE::KOREAN), "TEXT_KOR");
    // A column name is given even for unknown values, so a table can still be read.
    for (LANGUAGE other : {LANGUAGE::NONE, LANGUAGE::ENGLISH, LANGUAGE::JAPANESE, static_cast<LANGUAGE>(9)})
        EXPECT_EQ(StringLocalizer::ColName(other), "TEXT_ENG");
    // A backslash followed by n becomes a line break wherever the pair occurs. Of two backslashes
    // before an n, the first stays and the second joins the n, so a doubled backslash does not
    // protect the pair. A lone backslash at the end stays.
    EXPECT_EQ(StringLocalizer::ParseEscape("a\\nb\\\\n\\"), "a\nb\\\n\\");
}

TEST_F(StringLocalizerTest, FirstReadTakesTheDeviceLanguageAndStoresIt) {
    // Reading has a side effect: with nothing stored, the device language is taken and written to
    // the prefs, as the next check shows.
    EXPECT_EQ(StringLocalizer::currentLanguage(), LANGUAGE::KOREAN);
    EXPECT_EQ(StoredLanguage(), 0);
    EXPECT_EQ(StringLocalizer::currentCultureInfo(), "ko-KR");
    // Without an argument the format follows the current language.
    EXPECT_EQ(&TimeFormat::GetFullFormat(), &TimeFormat::KoreanFullText());

    // With the prefs emptied, the next read asks the device again, so the language is not held
    // elsewhere.
    engine::PlayerPrefs::DeleteAll();
    engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(StringLocalizer::currentLanguage(), LANGUAGE::ENGLISH);
    EXPECT_EQ(StoredLanguage(), 1);
    EXPECT_EQ(&TimeFormat::GetFullFormatMilli(), &TimeFormat::EnglishFullTextMilli());
    // Once stored, the device no longer decides.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
    EXPECT_EQ(StringLocalizer::currentLanguage(), LANGUAGE::ENGLISH);
}

TEST_F(StringLocalizerTest, WakeLoadsTheTableAndChangesGoThroughALoad) {
    const auto chineseFont = engine::Font::Create("fonts/chinese");
    // English is listed without a font, Chinese with one, and Korean and Japanese are not listed,
    // which covers the different answers for options and fonts.
    StringLocalizer* localizer =
        PlaceLocalizer(kTable, {{LANGUAGE::ENGLISH, nullptr}, {LANGUAGE::CHINESE_SIMPLIFIED, chineseFont}});
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(StringLocalizer::Instance(), localizer);
    // Waking loads the table for the current language and raises the event once.
    EXPECT_EQ(raised, std::vector<LANGUAGE>{LANGUAGE::KOREAN});
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "안녕");
    // Korean has no option, so there is no default font.
    EXPECT_EQ(StringLocalizer::currentDefaultFont(), nullptr);
    EXPECT_EQ(localizer->GetOption(LANGUAGE::JAPANESE), nullptr);
    ASSERT_NE(localizer->GetOption(LANGUAGE::CHINESE_SIMPLIFIED), nullptr);

    // The language already stored: nothing happens.
    StringLocalizer::setCurrentLanguage(LANGUAGE::KOREAN);
    EXPECT_EQ(raised.size(), 1u);

    // A full change: the language is stored as 2, the event is raised a second time, the English
    // column is read and the font comes from the matching option.
    StringLocalizer::setCurrentLanguage(LANGUAGE::CHINESE_SIMPLIFIED);
    EXPECT_EQ(StoredLanguage(), 2);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised.back(), LANGUAGE::CHINESE_SIMPLIFIED);
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "Hello");
    EXPECT_EQ(StringLocalizer::currentDefaultFont(), chineseFont);

    // A table that does not parse refuses the change; its lookups fall back to the ids.
    localizer->SetTextAsset("");
    StringLocalizer::setCurrentLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(StoredLanguage(), 2);
    EXPECT_EQ(raised.size(), 2u);
    // The failed parse has already removed the old entries, although the stored language is still
    // Chinese.
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "HELLO");

    // Without a table nothing is loaded, stored or raised.
    StringLocalizer::ParseTable(kTable, LANGUAGE::KOREAN);
    // No table at all differs from a table that does not parse: the load stops before the entries
    // are touched, so the Korean text put in just above remains.
    localizer->SetTextAsset(std::nullopt);
    StringLocalizer::setCurrentLanguage(LANGUAGE::JAPANESE);
    EXPECT_EQ(StoredLanguage(), 2);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "안녕");
}

TEST_F(StringLocalizerTest, WakeWithoutATableRaisesNothing) {
    StringLocalizer* localizer = PlaceLocalizer(std::nullopt);
    ASSERT_NE(localizer, nullptr);
    // The event tells listeners that new text is ready, so it is not raised when waking loaded
    // nothing.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(StringLocalizer::GetLocalizedString("HELLO"), "HELLO");
    EXPECT_FALSE(localizer->LoadLocalString(LANGUAGE::KOREAN));
}

TEST_F(StringLocalizerTest, BannedWordsAreMaskedInAnyCase) {
    const std::string words =
        "KEY_TEXT,TEXT_KOR,TEXT_ENG\r\n"
        "1,바보,bad\r\n"
        "2,*,**\r\n"  // made of the mask itself: would be found again for ever
        "3,,ünd\r\n"
        "4,,*x\r\n"
        "5,,\r\n";
    // The English column supplies bad, ünd and *x. The word made of mask characters and the empty
    // cell must not become search words, as both would match without end.
    ASSERT_TRUE(StringLocalizer::ParseBannedWord(words, LANGUAGE::ENGLISH));
    // A word is replaced by one star per character, and the surrounding punctuation stays.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("BAD, bad and Bad!"), "***, *** and ***!");
    // Case is ignored beyond ASCII too, and the mask counts characters rather than bytes: ünd
    // takes four bytes in UTF-8 but gives three stars.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("ÜND und ünd"), "*** und ***");
    // Words that touch are masked one after the other. The word *x contains the mask character,
    // yet its x is gone after one replacement, so the search comes to an end.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("badbad**x"), "*********");
    // Stars already in the text are left as they are, and the Korean word passes because the
    // English list is loaded.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("** * 바보"), "** * 바보");
    EXPECT_EQ(StringLocalizer::FilterBannedWord(""), "");
    // A stray byte is a character of its own and stays.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("\xFF"
                                                "bad"),
              "\xFF***");

    ASSERT_TRUE(StringLocalizer::ParseBannedWord(words, LANGUAGE::KOREAN));
    // The new list replaces the old one, so bad now passes. The banned word is found inside a
    // longer one, and its two characters give two stars.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("너 바보야 bad"), "너 **야 bad");
    EXPECT_EQ(StringLocalizer::FilterBannedWord("***"), "***");

    EXPECT_FALSE(StringLocalizer::ParseBannedWord("", LANGUAGE::KOREAN));
    // The failed parse leaves no banned words behind, so a word that was masked before now passes.
    EXPECT_EQ(StringLocalizer::FilterBannedWord("바보"), "바보");
}
