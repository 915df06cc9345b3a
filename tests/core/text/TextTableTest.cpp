/*
 * Runs the shipped string table through the game's own CSV code. The first test checks the file's
 * form: line ends, header, and rows with unique ids and a text in both languages, read by column
 * name and as a raw grid. The second loads the same file into StringLocalizer and looks up ids
 * that the constants hand out. StringLocalizer is used through static calls, so its latest parse
 * decides the language of the lookups that follow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/tables/CSVData.h"
#include "core/tables/CSVReader.h"
#include "core/text/StringLocalizer.h"
#include "core/time/Constants.h"
#include "engine/io/Resources.h"
#include "engine/time/DateTime.h"

using namespace Zendra;
using LANGUAGE = StringLocalizer::LANGUAGE;

namespace {

constexpr const char* kTablePath = "StringTable.csv";

}  // namespace

TEST(TextTableTest, ShippedTablePassesItsOwnReader) {
    const std::optional<std::string> text = engine::Resources::LoadText(kTablePath);
    ASSERT_TRUE(text) << kTablePath;

    // Every line, the last one included, ends in CR LF: the reader registers every named column then.
    ASSERT_TRUE(text->ends_with("\r\n"));
    for (std::size_t lf = text->find('\n'); lf != std::string::npos; lf = text->find('\n', lf + 1))
        EXPECT_TRUE(lf > 0 && (*text)[lf - 1] == '\r') << "line feed without carriage return at byte " << lf;
    // With the loop above, this leaves CR LF as the one form of line end. Reading cr + 1 stays
    // within the text, which was just required to end in LF.
    for (std::size_t cr = text->find('\r'); cr != std::string::npos; cr = text->find('\r', cr + 1))
        EXPECT_EQ((*text)[cr + 1], '\n') << "carriage return alone at byte " << cr;

    CSVData table;
    ASSERT_TRUE(table.ParseCSV(*text));
    int column = -1;
    for (const char* name : {"KEY_TEXT", "TEXT_KOR", "TEXT_ENG"})
        EXPECT_TRUE(table.TryParseColumnIndex(name, column)) << name;

    // Every column is named: no line has more fields than the header.
    const CSVGrid grid = CSVReader::SplitCsvGrid(*text);
    // Three names and the trailing empty field make a width of 4, so named is 4 - 1 = 3.
    const int named = grid.width() - 1;  // the last field of each line is the empty one before CR
    EXPECT_EQ(named, 3);
    for (int c = 0; c < named; ++c) {
        ASSERT_NE(grid.at(c, 0), nullptr);
        EXPECT_FALSE(grid.at(c, 0)->empty()) << "column " << c;
    }

    std::set<std::string> ids;
    // Row 0 is the header, so the texts start at row 1.
    for (int row = 1; row < table.GetLineCount(); ++row) {
        const std::string id = table.GetString(row, "KEY_TEXT").value_or("");
        EXPECT_FALSE(id.empty()) << "row " << row;
        // insert gives false in second when the id is already in the set, which catches a
        // duplicate row.
        EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
        EXPECT_FALSE(table.GetString(row, "TEXT_KOR").value_or("").empty()) << id;
        EXPECT_FALSE(table.GetString(row, "TEXT_ENG").value_or("").empty()) << id;
    }
}

TEST(TextTableTest, ShippedTableHoldsTheFrameworkIds) {
    const std::optional<std::string> text = engine::Resources::LoadText(kTablePath);
    ASSERT_TRUE(text);
    ASSERT_TRUE(StringLocalizer::ParseTable(*text, LANGUAGE::KOREAN));
    // The Korean text differs from the id, so this shows a real lookup; the English text is the
    // same as the id.
    EXPECT_EQ(StringLocalizer::GetLocalizedString("OK"), "확인");
    for (int day = 0; day < 7; ++day) {
        const auto d = static_cast<engine::DayOfWeek>(day);
        for (std::string_view id : {Constants::Text::GetDayShort(d), Constants::Text::GetDay(d)})
            EXPECT_NE(StringLocalizer::GetLocalizedString(id), id) << id;
    }
    EXPECT_EQ(StringLocalizer::GetLocalizedString(Constants::Text::Sunday), "일요일");

    // Parsing again with the other language replaces the texts behind the same ids.
    ASSERT_TRUE(StringLocalizer::ParseTable(*text, LANGUAGE::ENGLISH));
    EXPECT_EQ(StringLocalizer::GetLocalizedString(Constants::Text::MON), "Mon");
    EXPECT_EQ(StringLocalizer::GetLocalizedString("OK"), "OK");
    StringLocalizer::ParseTable("", LANGUAGE::KOREAN);
}
