/*
 * Keeps the texts, default font and banned words of one language in shared static state, and
 * answers lookups and word filtering from it. At start-up the stored language, or one picked from
 * the device, is loaded from the text assets; a later change of language runs the same load and is
 * stored only if that succeeds. Listeners are told last, once the new state is in place. Lookups
 * fall back to the text ID, which the table parser counts on when it leaves out entries.
 */
#include "core/text/StringLocalizer.h"

#include <algorithm>
#include <exception>

#include "core/log/DebugEmpty.h"
#include "core/tables/CSVData.h"
#include "engine/device/Device.h"
#include "engine/io/PlayerPrefs.h"

namespace Zendra {

namespace {

constexpr const char* KEY_COL_NAME = "KEY_TEXT";
constexpr const char* LINE_BREAK = "\n";  // the platform's line break

template <class T>
std::optional<T> ByLanguage(const std::array<std::string_view, 5>& table,
                            StringLocalizer::LANGUAGE language) {
    const int index = static_cast<int>(language);
    // The language may come from a stored number that was cast without a check, so the index is
    // checked here. The tables must follow the order of the enum's values.
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return T(table[static_cast<std::size_t>(index)]);
}

// One character of a text: its bytes, and the code point it compares by with letter case folded. A byte
// that starts no well-formed sequence is a character of its own that matches only the same byte.
struct Character {
    std::string bytes;
    char32_t folded;
};

// Maps one code point to one code point, so positions in the folded text match those in the
// original. The two values left out, 0xD7 (the multiplication sign) and 0x3A2 (unassigned), are no
// capital letters. Example: 0x401 + 80 = 0x451.
char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;     // Latin-1 letters
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;                // Cyrillic with marks
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;              // full-width Latin
    return c;
}

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1F)
                        : length == 3 ? (lead & 0x0F)
                                      : (lead & 0x07);
        bool wellFormed = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            // Only the lead byte is used up, so reading resumes at the very next byte and a broken
            // sequence does not swallow the good character after it.
            length = 1;
            code = 0x110000 + lead;  // outside Unicode: equal only to the same stray byte
        }
        characters.push_back({std::string(text.substr(i, length)), FoldCase(code)});
        i += length;
    }
    return characters;
}

// Reads the rows of a table, each inside its own error handling: a failing row is logged and skipped.
template <class RowReader>
void ForEachRow(std::string_view csv, const CSVData& table, RowReader readRow) {
    for (int row = 1; row < table.GetLineCount(); ++row) {
        try {
            readRow(row);
        } catch (const std::exception& error) {
            Debug::LogErrorFormat("load row failed. table = [{0}], row = [{1}]\nerror = {2}", csv, row,
                                  error);
        }
    }
}

}  // namespace

StringLocalizer::LANGUAGE StringLocalizer::currentLanguage() {
    int stored = engine::PlayerPrefs::GetInt(PREFS_KEY_LANGUAGE, -1);
    // With nothing stored, the choice is made once and saved, so a later change of the device
    // language has no effect.
    if (stored == -1) {
        const bool korean = engine::Device::systemLanguage() == engine::SystemLanguage::Korean;
        stored = static_cast<int>(korean ? LANGUAGE::KOREAN : LANGUAGE::ENGLISH);
        engine::PlayerPrefs::SetInt(PREFS_KEY_LANGUAGE, stored);
    }
    return static_cast<LANGUAGE>(stored);
}

void StringLocalizer::setCurrentLanguage(LANGUAGE value) {
    // Reads the raw setting instead of calling currentLanguage(), which would store a choice as a
    // side effect.
    if (engine::PlayerPrefs::GetInt(PREFS_KEY_LANGUAGE, -1) == static_cast<int>(value)) return;
    StringLocalizer* instance = Instance();
    if (!instance || !instance->LoadLocalString(value)) return;
    // Stored only after a successful load, and before the call, so that listeners asking for the
    // current language get the new one.
    engine::PlayerPrefs::SetInt(PREFS_KEY_LANGUAGE, static_cast<int>(value));
    onLanguage.Call(value);
}

void StringLocalizer::OnAwake() {
    const LANGUAGE language = currentLanguage();
    if (LoadLocalString(language)) onLanguage.Call(language);
}

std::string StringLocalizer::GetLocalizedString(std::string_view szTextID) {
    auto found = s_dicLocalStrings.find(szTextID);
    return found != s_dicLocalStrings.end() ? found->second : std::string(szTextID);
}

std::string StringLocalizer::GetLanguageName(LANGUAGE language) {
    return ByLanguage<std::string>(LANGUAGE_NAMES, language).value_or("");
}

std::optional<std::string> StringLocalizer::GetLanguageTag(LANGUAGE language) {
    return ByLanguage<std::string>(LANGUAGE_TAG, language);
}

std::optional<std::string> StringLocalizer::GetLanguageCultureInfo(LANGUAGE language) {
    return ByLanguage<std::string>(LANGUAGE_CULTURE, language);
}

std::optional<std::string> StringLocalizer::currentCultureInfo() {
    return GetLanguageCultureInfo(currentLanguage());
}

std::string StringLocalizer::ColName(LANGUAGE language) {
    // Every language but Korean reads the English column.
    return language == LANGUAGE::KOREAN ? KOREAN_COL_NAME : ENGLISH_COL_NAME;
}

bool StringLocalizer::ParseTable(std::string_view csv, LANGUAGE language) {
    // The old texts go before parsing, so after a table that does not parse, lookups give back the
    // IDs.
    s_dicLocalStrings = {};
    CSVData table;
    if (!table.ParseCSV(csv)) return false;
    const int keyCol = table.GetColumnIndex(KEY_COL_NAME);
    const int textCol = table.GetColumnIndex(ColName(language));
    ForEachRow(csv, table, [&](int row) {
        const std::string key = table.GetString(row, keyCol).value_or("");
        // The first row with a stored key wins; later ones are skipped.
        if (key.empty() || s_dicLocalStrings.contains(key)) return;
        std::string text = ParseEscape(table.GetString(row, textCol).value_or(""));
        if (text.empty()) text = ParseEscape(key);
        // A text equal to its key needs no entry, as GetLocalizedString gives back the ID anyway.
        // With an empty text cell, the key "OK" is left out, but a key holding a backslash and "n"
        // is stored, since its text now has a real line break.
        if (text != key) s_dicLocalStrings.emplace(key, std::move(text));
    });
    return true;
}

bool StringLocalizer::ParseBannedWord(std::string_view csv, LANGUAGE language) {
    s_lstBannedWords = {};
    CSVData table;
    if (!table.ParseCSV(csv)) return false;
    const int textCol = table.GetColumnIndex(ColName(language));
    ForEachRow(csv, table, [&](int row) {
        std::string word = ParseEscape(table.GetString(row, textCol).value_or(""));
        if (!word.empty()) s_lstBannedWords.push_back(std::move(word));
    });
    return true;
}

std::string StringLocalizer::ParseEscape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by "n" is replaced; any other backslash is copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += LINE_BREAK;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string StringLocalizer::FilterBannedWord(std::string_view text) {
    // Matching works on whole characters, not bytes, so a mask never splits a multi-byte
    // character. Both lists share their indexes: the folded one is searched, the other keeps the
    // original bytes for output.
    std::vector<Character> characters = Characters(text);
    std::vector<char32_t> folded;
    folded.reserve(characters.size());
    for (const Character& c : characters) folded.push_back(c.folded);

    for (const std::string& bannedWord : s_lstBannedWords) {
        std::vector<char32_t> word;
        for (const Character& c : Characters(bannedWord)) word.push_back(c.folded);
        // An occurrence already masked would be found again for ever.
        if (std::all_of(word.begin(), word.end(), [](char32_t c) { return c == U'*'; })) continue;
        // Each round turns at least one character that was no "*" into "*", because the word holds
        // such a character, so the loop ends. For the word "bad", "BADbad" is masked at 0, then at
        // 3.
        for (;;) {
            auto at = std::search(folded.begin(), folded.end(), word.begin(), word.end());
            if (at == folded.end()) break;
            const auto first = static_cast<std::size_t>(at - folded.begin());
            for (std::size_t k = first; k < first + word.size(); ++k) {
                characters[k].bytes = SUBSTITION_CHAR;
                // Masked places no longer match letters, so the order of the list counts: with
                // "ab" before "bc", the text "abc" loses only its first two characters.
                folded[k] = U'*';
            }
        }
    }

    std::string result;
    result.reserve(text.size());
    for (const Character& c : characters) result += c.bytes;
    return result;
}

bool StringLocalizer::LoadLocalString(LANGUAGE language) {
    if (!m_textAsset) return false;
    // The texts must parse before the font and the banned words are touched. A banned word table
    // that fails to parse does not fail the load, and without one the former list stays.
    if (!ParseTable(*m_textAsset, language)) return false;
    const Option* option = GetOption(language);
    s_currentDefaultFont = option ? option->font() : nullptr;
    if (m_textBannedWord) ParseBannedWord(*m_textBannedWord, language);
    return true;
}

// The pointer leads into the option list and holds only while that list is unchanged; null when no
// option has the language.
const StringLocalizer::Option* StringLocalizer::GetOption(LANGUAGE language) const {
    for (const Option& option : m_lstLangOptions)
        if (option.language() == language) return &option;
    return nullptr;
}

}  // namespace Zendra
