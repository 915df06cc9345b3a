#pragma once
// The current language (kept in the plain preference store) and the text table of that language: text
// id to text, read from the scene's comma-separated table ("KEY_TEXT", "TEXT_KOR", "TEXT_ENG"). An id
// without an entry is shown as it is, so without a table every text is its id.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "engine/ui/Font.h"

namespace Zendra {

class StringLocalizer : public AppSingleton<StringLocalizer> {
public:
    enum class LANGUAGE : int {
        NONE = -1,
        KOREAN = 0,
        ENGLISH = 1,
        CHINESE_SIMPLIFIED = 2,
        CHINESE_TRADITIONAL = 3,
        JAPANESE = 4
    };

    // The font a language's texts are shown in.
    class Option {
    public:
        Option() = default;
        Option(LANGUAGE eLanguage, std::shared_ptr<const engine::Font> font)
            : m_eLanguage(eLanguage), m_font(std::move(font)) {}
        LANGUAGE language() const { return m_eLanguage; }
        const std::shared_ptr<const engine::Font>& font() const { return m_font; }

    private:
        LANGUAGE m_eLanguage = LANGUAGE::NONE;
        std::shared_ptr<const engine::Font> m_font;
    };

    static constexpr const char* PREFS_KEY_LANGUAGE = "PREFS_KEY_LANGUAGE";
    static constexpr const char* KOREAN_COL_NAME = "TEXT_KOR";
    static constexpr const char* ENGLISH_COL_NAME = "TEXT_ENG";
    static constexpr const char* SUBSTITION_CHAR = "*";
    // Indexed by LANGUAGE 0 .. 4.
    static constexpr std::array<std::string_view, 5> LANGUAGE_NAMES = {"한국어", "ENGLISH", "简体中文",
                                                                       "繁體中文", "日本語"};
    static constexpr std::array<std::string_view, 5> LANGUAGE_TAG = {"ko-KR", "en-US", "zh-CN", "zh-TW",
                                                                     "ja-JP"};
    // Cultures are known by their names: every text is written in the one number convention.
    static constexpr std::array<std::string_view, 5> LANGUAGE_CULTURE = {"ko-KR", "en-US", "zh-CN", "zh-TW",
                                                                         "ja-JP"};

    // Raised with the language after a table was loaded at wake-up or after a successful change.
    static inline EventEx::Type<LANGUAGE> onLanguage;

    // The stored language; on the first read, Korean on a Korean device and English otherwise, stored
    // at once.
    static LANGUAGE currentLanguage();
    // Changes the language only when it differs from the stored one and its table loads; then stores it
    // and raises onLanguage. Otherwise nothing changes.
    static void setCurrentLanguage(LANGUAGE value);

    // The font of the current language's option; none without one.
    static const std::shared_ptr<const engine::Font>& currentDefaultFont() { return s_currentDefaultFont; }

    // The text of the id in the loaded table, or the id itself.
    static std::string GetLocalizedString(std::string_view szTextID);
    // "" outside the table of languages.
    static std::string GetLanguageName(LANGUAGE language);
    // None outside the table of languages.
    static std::optional<std::string> GetLanguageTag(LANGUAGE language);
    static std::optional<std::string> GetLanguageCultureInfo(LANGUAGE language);
    static std::optional<std::string> currentCultureInfo();
    // The text column of a language: "TEXT_KOR" for Korean, "TEXT_ENG" for every other value.
    static std::string ColName(LANGUAGE language);

    // Replaces the loaded table by the one in csv (an empty one when csv does not parse, then false).
    // The first row of an id wins; an empty text stands for the id; a text equal to its id is not kept.
    static bool ParseTable(std::string_view csv, LANGUAGE language);
    // Replaces the banned words by the non-empty cells of the language's column.
    static bool ParseBannedWord(std::string_view csv, LANGUAGE language);
    // The two characters backslash and n become a line break.
    static std::string ParseEscape(std::string_view text);
    // Every banned word, in list order and in any letter case, masked by one "*" per character. A word
    // made only of "*" is passed over: masking it would change nothing.
    static std::string FilterBannedWord(std::string_view text);

    // Loads the scene's table in the language's column; false without a table or when it does not parse.
    bool LoadLocalString(LANGUAGE language);
    // The first option of the language; none without one.
    const Option* GetOption(LANGUAGE language) const;

    // Scene data, set by the scene builder before the component wakes: the texts of the string table
    // and of the optional banned-word table, and the fonts per language.
    void SetTextAsset(std::optional<std::string> text) { m_textAsset = std::move(text); }
    void SetBannedWordAsset(std::optional<std::string> text) { m_textBannedWord = std::move(text); }
    void SetLanguageOptions(std::vector<Option> options) { m_lstLangOptions = std::move(options); }

protected:
    void OnAwake() override;

private:
    std::optional<std::string> m_textAsset;
    std::vector<Option> m_lstLangOptions;
    std::optional<std::string> m_textBannedWord;

    static inline std::shared_ptr<const engine::Font> s_currentDefaultFont;
    static inline std::map<std::string, std::string, std::less<>> s_dicLocalStrings;
    static inline std::vector<std::string> s_lstBannedWords;
};

}  // namespace Zendra
