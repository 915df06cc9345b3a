/*
 * Checks the table reader in three layers: splitting a line into fields, building a grid from the
 * lines, and CSVData's lookups and typed getters on top. Line ends matter throughout. Text is cut
 * into lines at LF, and a CR left behind adds an empty field, which becomes the last column;
 * CSVData does not register the last column and does not count the last line. A table with CRLF
 * and a final line break thus loses nothing, while other forms lose a column or a line. A bad cell
 * gives the caller's default, but a position outside the grid throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables/CSVData.h"
#include "core/tables/CSVReader.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using testing_support::LogCapture;

namespace {

using Fields = std::vector<std::string>;

// Turns the grid's null pointer for an unfilled cell into nullopt, which keeps it apart from an
// empty string. Positions outside the grid still throw from at().
std::optional<std::string> CellOf(const CSVGrid& grid, int column, int line) {
    const std::string* cell = grid.at(column, line);
    return cell ? std::optional<std::string>(*cell) : std::nullopt;
}

const char* kLevelTableCrLf = "LEVEL,BET\r\n1,100\r\n2,200\r\n";

}  // namespace

TEST(CSVReaderTest, SplitCsvLineFollowsTheFieldRules) {
    struct Case {
        const char* line;
        Fields fields;
    };
    // A comma closes a field, so "a,b," has no third one, while a CR outside quotes yields an
    // empty field of its own: "a,b\r" gives three. Quotes enclose at least one character, so a
    // bare pair stays as two quote signs. Doubled quotes are kept doubled here; the grid halves
    // them later.
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},
        {"a,b\r", {"a", "b", ""}},
        {"a,\r", {"a", ""}},
        {"", {}},
        {"\r", {""}},
        {",", {""}},
        {" a , b ", {" a ", " b "}},
        {"a\"b,c", {"a\"b", "c"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"\"\"word\"\"\"", {"\"\"word\"\""}},
        {"\"\"", {"\"\""}},
        {"\"\",x", {"\"\"", "x"}},
        {"\"a\r\",b", {"a\r", "b"}},
        // Unclosed quotes: the quote is plain text of a run.
        {"\"a,b", {"\"a", "b"}},
        // A line that ends inside a quoted field closes it at its last doubled quote.
        {"\"a\"\"", {"a", "\""}},
        {"\"a\"\"b", {"a", "\"b"}},
        {"a\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << '[' << c.line << ']';
}

TEST(CSVReaderTest, SplitCsvGridKeepsUnfilledCellsApartFromEmptyOnes) {
    CSVGrid grid = CSVReader::SplitCsvGrid(kLevelTableCrLf);
    // "LEVEL,BET\r" splits into three fields, the last one empty, and the widest line sets the
    // width.
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 4);
    EXPECT_EQ(CellOf(grid, 1, 0), "BET");
    EXPECT_EQ(CellOf(grid, 2, 1), "");
    EXPECT_EQ(CellOf(grid, 0, 3), std::nullopt);  // the empty line after the last line break
    EXPECT_THROW(grid.at(3, 0), std::out_of_range);
    EXPECT_THROW(grid.at(0, 4), std::out_of_range);
    EXPECT_THROW(grid.at(-1, 0), std::out_of_range);

    CSVGrid quotes = CSVReader::SplitCsvGrid("\"\"\"word\"\"\",\"\",a\"\"b\n");
    // The splitter leaves ""word"" for this field, and the grid halves each doubled quote. The
    // bare pair in the next cell becomes one quote sign in the same way.
    EXPECT_EQ(CellOf(quotes, 0, 0), "\"word\"");
    EXPECT_EQ(CellOf(quotes, 1, 0), "\"");
    EXPECT_EQ(CellOf(quotes, 2, 0), "a\"b");  // halved even outside quotes
    EXPECT_EQ(quotes.height(), 2);

    CSVGrid blank = CSVReader::SplitCsvGrid("\n\n");
    // Two line breaks make three lines, none of which has a field.
    EXPECT_EQ(blank.width(), 0);
    EXPECT_EQ(blank.height(), 3);
}

TEST(CSVDataTest, LevelTableWithCrLfLineEnds) {
    CSVData table;
    ASSERT_TRUE(table.ParseCSV(kLevelTableCrLf));
    // One less than the grid's height of 4: the header and two data lines, without the empty line
    // at the end. Data lines therefore run from 1 to GetLineCount() - 1.
    EXPECT_EQ(table.GetLineCount(), 3);
    int level = table.GetColumnIndex("LEVEL");
    int bet = table.GetColumnIndex("BET");
    EXPECT_EQ(level, 0);
    EXPECT_EQ(bet, 1);
    // Starts at 7 to show that a failed lookup sets the output to 0 and does not leave it alone.
    int unused = 7;
    LogCapture log;
    EXPECT_FALSE(table.TryParseColumnIndex("", unused));  // the empty last header is not registered
    EXPECT_EQ(unused, 0);
    for (int line = 1; line < table.GetLineCount(); ++line) {
        EXPECT_EQ(table.GetInt(line, level, 0, true), line);
        EXPECT_EQ(table.GetInt(line, bet, 0, true), line * 100);
    }
    EXPECT_EQ(table.GetLong(2, "BET", 0, false), 200);
    EXPECT_EQ(table.GetString(1, "BET"), "100");
}

TEST(CSVDataTest, LineEndQuirksOfTheTableFormat) {
    {
        // LF alone: the last column is never registered, so "BET" reads the level column.
        CSVData table;
        ASSERT_TRUE(table.ParseCSV("LEVEL,BET\n1,100\n2,200\n"));
        LogCapture log;
        // An unknown name gives 0, which is also a valid column, so the log line is the only sign
        // of failure here.
        EXPECT_EQ(table.GetColumnIndex("BET"), 0);
        EXPECT_TRUE(log.Contains("CSVData GetColumnIndex failed. table = [], ColName = [BET]"));
        EXPECT_EQ(table.GetInt(2, "BET", 0, false), 2);
    }
    {
        // No line break after the last line: the line count leaves that line out.
        CSVData table;
        ASSERT_TRUE(table.ParseCSV("LEVEL,BET\r\n1,100\r\n2,200"));
        EXPECT_EQ(table.GetLineCount(), 2);
    }
}

TEST(CSVDataTest, ParseFailures) {
    LogCapture log;
    CSVData shortHeader;
    // With their CRs the header has three fields and the data line five, so some columns have no
    // header cell and the table is refused.
    EXPECT_FALSE(shortHeader.ParseCSV("A,B\r\n1,2,3,4\r\n"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    CSVData duplicate;
    // The x keeps the second A from being the last column, which is not registered and so would
    // not clash.
    EXPECT_FALSE(duplicate.ParseCSV("A,A,x\n1,2,3\n"));
    EXPECT_EQ(duplicate.GetColumnIndex("A"), 0);  // registered before the failure

    CSVData table;
    ASSERT_TRUE(table.ParseCSV(kLevelTableCrLf));
    // A refused empty text leaves the table parsed before it in place.
    EXPECT_FALSE(table.ParseCSV(""));
    EXPECT_EQ(table.GetLineCount(), 3);

    CSVData empty;
    EXPECT_FALSE(empty.ParseCSV(""));
    EXPECT_THROW(empty.GetString(0, 0), std::out_of_range);
}

TEST(CSVDataTest, TypedGettersGiveDefaultsForBadCells) {
    CSVData table;
    ASSERT_TRUE(table.ParseCSV("N,F,B,S\r\n,4.2,TRUE,abc\r\n 42 ,\"1,234.5\", false ,\r\nx\r\n"));
    LogCapture log;

    // The last argument allows an empty cell: true gives the default silently, false gives the
    // same default with an error line.
    EXPECT_EQ(table.GetInt(1, 0, -1, true), -1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(table.GetInt(1, 0, -1, false), -1);
    EXPECT_TRUE(log.Contains("CSVData GetInt failed. table = [], ColIndex = [0], LineIndex = [1]"));
    // The spaces around 42 are ignored.
    EXPECT_EQ(table.GetInt(2, "N", -1, false), 42);
    // 4.2 is not cut down to 4: text that is no whole number gives the default.
    EXPECT_EQ(table.GetInt(1, "F", -1, false), -1);
    EXPECT_FLOAT_EQ(table.GetFloat(1, "F", 0, false), 4.2f);
    EXPECT_EQ(table.GetDouble(2, "F", 0, false), 1234.5);
    log.Clear();
    EXPECT_EQ(table.GetDouble(1, "S", -2.5, false), -2.5);
    EXPECT_TRUE(log.Contains("CSVData GetDouble failed."));

    // Line 3 has two fields ("x" and the empty one after CR): the others are unfilled, which passes
    // as empty or fails to parse.
    EXPECT_EQ(table.GetString(3, 1), "");
    EXPECT_EQ(table.GetString(3, 2), std::nullopt);
    EXPECT_EQ(table.GetLong(3, 2, 5, true), 5);
    log.Clear();
    EXPECT_EQ(table.GetLong(3, 2, 5, false), 5);
    EXPECT_TRUE(log.Contains("CSVData GetLong failed."));

    EXPECT_TRUE(table.GetBool(1, "B"));
    EXPECT_FALSE(table.GetBool(2, "B"));
    log.Clear();
    // GetBool takes no default here: text that is no truth value reads as false, with a log line.
    EXPECT_FALSE(table.GetBool(1, "S"));
    EXPECT_TRUE(log.Contains("CSVData GetBool failed. table = [], ColName = [S], LineIndex = [1]"));

    EXPECT_THROW(table.GetInt(9, 0, 0, true), std::out_of_range);
    EXPECT_THROW(table.GetInt(1, 9, 0, true), std::out_of_range);
}

TEST(CSVDataTest, FileConstructorReadsUtf8AndNamesTheTableInLogLines) {
    auto dir = std::filesystem::temp_directory_path() / "csvdata_test";
    std::filesystem::create_directories(dir);
    auto path = (dir / "levels.csv").string();
    {
        // The inner block closes the file, and so flushes it, before CSVData opens it. Binary mode
        // keeps the written line ends as they are.
        std::ofstream out(path, std::ios::binary);
        out << "\xEF\xBB\xBFLEVEL,이름\r\n1,하나\r\n";
    }
    CSVData table(path);
    EXPECT_EQ(table.GetColumnIndex("LEVEL"), 0);  // the byte-order mark is not part of the name
    EXPECT_EQ(table.GetString(1, "이름"), "하나");
    LogCapture log;
    table.GetColumnIndex("NONE");
    // A table read from a file is named by its path in log lines; one parsed from text shows empty
    // brackets.
    EXPECT_TRUE(log.Contains("table = [" + path + "]"));
    std::filesystem::remove_all(dir);

    log.Clear();
    // A file that cannot be read does not make the constructor throw: it logs the path and leaves
    // a table of no lines.
    CSVData missing((dir / "missing.csv").string());
    EXPECT_TRUE(log.Contains("Error :" + (dir / "missing.csv").string() + ", "));
    EXPECT_EQ(missing.GetLineCount(), 0);
}
