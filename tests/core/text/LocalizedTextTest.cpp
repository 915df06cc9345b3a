/*
 * Follows localized text from a table to the labels that show it. TextEx ties a label to a text
 * id, the binding looks the id up once it has started, and it looks it up again when the language
 * event is raised. The table and the event are class-level state of StringLocalizer, so a language
 * can be loaded without placing a localizer; only the font test places one, because fonts come
 * from its options. Frames must run before a new binding shows its text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/text/StringLocalizer.h"
#include "core/text/TextEx.h"
#include "core/text/UILocalizedText.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/device/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra;
using LANGUAGE = StringLocalizer::LANGUAGE;

namespace {

// The doubled backslashes leave a backslash and an n in the table, which the localizer turns into
// a line break. BROKEN asks for a second argument on purpose, as formatting supplies just one.
const std::string kTable =
    "KEY_TEXT,TEXT_KOR,TEXT_ENG\r\n"
    "HELLO,안녕,Hello\r\n"
    "TWO_LINES,A\\nB,C\\nD\r\n"
    "BRACKETS,[{0}],<{0}>\r\n"
    "BROKEN,{1},{1}\r\n";

// Labels in a headless engine, with the Korean table loaded and a fresh player's data folder.
class LocalizedTextTest : public testing_support::EngineTest {
protected:
    LocalizedTextTest() {
        engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
        StringLocalizer::ParseTable(kTable, LANGUAGE::KOREAN);
    }
    ~LocalizedTextTest() override {
        // The table belongs to the class and would otherwise be seen by the next test.
        StringLocalizer::ParseTable("", LANGUAGE::KOREAN);
        engine::Device::SetSystemLanguage(std::nullopt);
    }

    engine::Label* NewLabel(const std::string& text = "") {
        auto* label = engine::Entity::Create("Label")->AddComponent<engine::Label>();
        label->setText(text);
        return label;
    }

    // The table loaded in another language, as a language change does it.
    static void ChangeLanguage(LANGUAGE language) {
        // The table has to be replaced before the event is raised, because listeners look their
        // ids up again during the call. The stored language is not changed by this.
        StringLocalizer::ParseTable(kTable, language);
        StringLocalizer::onLanguage.Call(language);
    }

    testing_support::PlayerDataFolder persistent;
};

}  // namespace

TEST_F(LocalizedTextTest, BoundLabelShowsItsTextOnceStartedAndFollowsTheLanguage) {
    engine::Label* label = NewLabel("old");
    TextEx::SetLocalizedText(label, "HELLO");
    EXPECT_EQ(TextEx::GetTextID(label), "HELLO");
    EXPECT_EQ(label->text(), "old");  // nothing of its own before it starts
    Frames(1);
    EXPECT_EQ(label->text(), "안녕");

    ChangeLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(label->text(), "Hello");

    // The binding has started by now, so a new id shows at once without another frame. An id with
    // no entry is shown as it is.
    TextEx::SetLocalizedText(label, "NO_ENTRY");
    EXPECT_EQ(label->text(), "NO_ENTRY");

    // Clearing drops the id along with the text; otherwise the language change below would fill
    // the label again.
    TextEx::ClearText(label);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(TextEx::GetTextID(label), "");
    ChangeLanguage(LANGUAGE::KOREAN);
    EXPECT_EQ(label->text(), "");

    // A label without a binding is simply emptied.
    engine::Label* plain = NewLabel("plain");
    TextEx::ClearText(plain);
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(TextEx::GetTextID(plain), "");
    // Neither clearing nor asking for the id adds a binding as a side effect.
    EXPECT_EQ(plain->GetComponent<UILocalizedText>(), nullptr);
    TextEx::SetLocalizedText(nullptr, "HELLO");  // no label: nothing to do
}

TEST_F(LocalizedTextTest, LineBreaksAndFormats) {
    engine::Label* twoLines = NewLabel();
    engine::Label* oneLine = NewLabel();
    engine::Label* formatted = NewLabel();
    engine::Label* broken = NewLabel();
    TextEx::SetLocalizedText(twoLines, "TWO_LINES");
    TextEx::SetLocalizedTextOneLine(oneLine, "TWO_LINES");
    TextEx::SetLocalizedTextFormat(formatted, "HELLO", "BRACKETS");
    TextEx::SetLocalizedTextFormat(broken, "HELLO", "BROKEN");
    Frames(1);
    EXPECT_EQ(twoLines->text(), "A\nB");
    // The break is removed without putting a space in its place.
    EXPECT_EQ(oneLine->text(), "AB");
    // The format is an id of its own: BRACKETS is looked up to give [{0}], and the text of HELLO
    // is put into it. A language change therefore renews both parts.
    EXPECT_EQ(formatted->text(), "[안녕]");
    // A format whose placeholder has no argument shows the text alone.
    EXPECT_EQ(broken->text(), "안녕");
    EXPECT_TRUE(log.Contains("bad format"));

    // Japanese reads the English column, hence CD and the angle brackets.
    ChangeLanguage(LANGUAGE::JAPANESE);
    EXPECT_EQ(oneLine->text(), "CD");
    EXPECT_EQ(formatted->text(), "<Hello>");
    // Binding without a format drops the format.
    TextEx::SetLocalizedText(formatted, "HELLO");
    EXPECT_EQ(formatted->text(), "Hello");
}

TEST_F(LocalizedTextTest, PlacedComponentTakesTheLabelTextAsItsId) {
    engine::Label* label = nullptr;
    // The text is set before the binding is added without an id, so the binding finds HELLO on the
    // label and takes it as its id.
    engine.RegisterScene("scene", [&] {
        engine::Entity* entity = engine::Entity::Create("Title");
        label = entity->AddComponent<engine::Label>();
        label->setText("HELLO");
        entity->AddComponent<UILocalizedText>();
    });
    engine.LoadScene("scene");
    Frames(1);
    EXPECT_EQ(TextEx::GetTextID(label), "HELLO");
    EXPECT_EQ(label->text(), "안녕");
}

TEST_F(LocalizedTextTest, LabelsTakeTheLanguageFontAndGetTheirOwnBack) {
    const auto own = engine::Font::Create("fonts/own");
    const auto english = engine::Font::Create("fonts/english");
    // Stored before the scene loads, so the localizer wakes in English although the device
    // language is Korean.
    engine::PlayerPrefs::SetInt(StringLocalizer::PREFS_KEY_LANGUAGE, static_cast<int>(LANGUAGE::ENGLISH));
    engine.RegisterScene("scene", [&] {
        auto* localizer = engine::Entity::Create("Localizer")->AddComponent<StringLocalizer>();
        localizer->SetTextAsset(kTable);
        localizer->SetLanguageOptions({{LANGUAGE::ENGLISH, english}});
    });
    engine.LoadScene("scene");
    engine::Label* label = NewLabel();
    // The label gets its own font before the binding replaces it, so there is a font to return to.
    label->setFont(own);
    TextEx::SetLocalizedText(label, "HELLO");
    Frames(1);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->font(), english);

    // Goes through the placed localizer, which loads the table and raises the event, so no frame
    // is needed. Korean has no option here, hence no font, and the label gets its own one back.
    StringLocalizer::setCurrentLanguage(LANGUAGE::KOREAN);
    EXPECT_EQ(label->text(), "안녕");
    EXPECT_EQ(label->font(), own);
}

TEST_F(LocalizedTextTest, DestroyedBindingNoLongerListens) {
    engine::Label* label = NewLabel();
    TextEx::SetLocalizedText(label, "HELLO");
    Frames(1);
    // Shows that the binding was listening, without which the empty check below would prove
    // nothing.
    EXPECT_FALSE(StringLocalizer::onLanguage.isEmpty());
    engine.Destroy(label->entity());
    // The destruction is given a frame to take effect before the listeners are checked.
    Frames(1);
    EXPECT_TRUE(StringLocalizer::onLanguage.isEmpty());
    // Raising the event now would call into the destroyed binding if it were still registered.
    ChangeLanguage(LANGUAGE::ENGLISH);
}
