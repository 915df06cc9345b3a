#pragma once
// A comma-separated table: the parsed grid, the header line's names mapped to column numbers, and
// cells handed out as text, numbers or truth values. Bad data never stops the caller: it gives an
// error log line and the caller's default. A line or column outside the grid (or any cell read before
// a table was parsed) throws std::out_of_range, which callers catch line by line to skip a bad line.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/tables/CSVReader.h"

namespace Zendra {

class CSVData {
public:
    CSVData() = default;
    // Reads the file at the path (UTF-8, a byte-order mark is skipped) and parses it; a file that
    // cannot be read or parsed leaves the table empty, with an error log line.
    explicit CSVData(const std::string& szTablePath);

    // False for an empty text, a header cell missing before the last column, or a name met twice.
    // Line 0 holds the names; every column but the last is registered, which with CR LF line ends
    // is every named column.
    bool ParseCSV(std::string_view szCSV);

    // The number of text lines minus one: data lines are 1 .. GetLineCount() - 1 when every line,
    // the last one included, ends with a line break.
    int GetLineCount() const { return m_iLineCount; }

    // An unregistered name logs an error and gives column 0.
    int GetColumnIndex(std::string_view szColName) const;
    bool TryParseColumnIndex(std::string_view szColName, int& index) const;

    // The cell as stored; none for a cell that its line did not reach.
    std::optional<std::string> GetString(int iLineIndex, std::string_view szColName) const;
    std::optional<std::string> GetString(int iLineIndex, int iColIndex) const;

    // The cell as a number; the default, with an error log line, when it does not parse. With
    // bPassEmpty an empty or missing cell gives the default quietly.
    int GetInt(int iLineIndex, std::string_view szColName, int iDefault, bool bPassEmpty) const;
    int GetInt(int iLineIndex, int iColIndex, int iDefault, bool bPassEmpty) const;
    std::int64_t GetLong(int iLineIndex, std::string_view szColName, std::int64_t lDefault,
                         bool bPassEmpty) const;
    std::int64_t GetLong(int iLineIndex, int iColIndex, std::int64_t lDefault, bool bPassEmpty) const;
    float GetFloat(int iLineIndex, std::string_view szColName, float fDefault, bool bPassEmpty) const;
    float GetFloat(int iLineIndex, int iColIndex, float fDefault, bool bPassEmpty) const;
    double GetDouble(int iLineIndex, std::string_view szColName, double dDefault, bool bPassEmpty) const;
    double GetDouble(int iLineIndex, int iColIndex, double dDefault, bool bPassEmpty) const;
    // "True" or "False" in any letter case; false, with an error log line, for anything else.
    bool GetBool(int iLineIndex, std::string_view szColName) const;

private:
    const std::string* Cell(int iColIndex, int iLineIndex) const;
    template <class T>
    T GetNumber(const char* getter, int iLineIndex, int iColIndex, T defaultValue, bool bPassEmpty) const;
    std::string tablePath() const { return m_szTablePath.value_or(""); }

    std::map<std::string, int, std::less<>> m_dicColIndex;
    std::optional<CSVGrid> m_szGrid;
    std::optional<std::string> m_szTablePath;  // only for log lines
    int m_iLineCount = 0;
};

}  // namespace Zendra
