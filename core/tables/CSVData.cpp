#include "core/tables/CSVData.h"

#include <stdexcept>

#include "core/log/DebugEmpty.h"
#include "core/text/ParseString.h"
#include "engine/io/TextFile.h"

namespace Zendra {

// A failed load does not throw: it logs and leaves the object without a table path. The path is
// stored last, so having one means that the parse succeeded.
CSVData::CSVData(const std::string& szTablePath) {
    std::optional<std::string> text = engine::TextFile::Read(szTablePath);
    if (!text) {
        Debug::LogErrorFormat("Error :{0}, {1}", szTablePath, "the file cannot be read");
        return;
    }
    if (!ParseCSV(*text)) {
        Debug::LogErrorFormat("Error :{0}", szTablePath);
        return;
    }
    m_szTablePath = szTablePath;
}

// Empty text is refused before the grid is made, so Cell throws afterwards. A header error also
// returns false, but the grid and the names registered before the bad column stay, and the line
// count is not set.
bool CSVData::ParseCSV(std::string_view szCSV) {
    if (szCSV.empty()) return false;
    m_szGrid = CSVReader::SplitCsvGrid(szCSV);
    const CSVGrid& grid = *m_szGrid;
    // The last grid column is left out of the name map: a grid of width 4 registers columns 0, 1
    // and 2. That column can still be asked for by number.
    for (int c = 0; c < grid.width() - 1; ++c) {
        // A null pointer means the grid has no field here, so it is tested before the name is
        // looked up.
        const std::string* name = grid.at(c, 0);
        const char* error = !name                           ? "the header line has no field here"
                            : m_dicColIndex.contains(*name) ? "the name is already registered"
                                                            : nullptr;
        if (error) {
            Debug::LogErrorFormat(
                "CSVData ParseCSV failed. table = [{0}], ColIndex = [{1}], ColName = [{2}], {3}", tablePath(),
                c, name ? *name : std::string(), error);
            return false;
        }
        m_dicColIndex.emplace(*name, c);
    }
    m_iLineCount = grid.height() - 1;
    return true;
}

// For callers that must tell an unknown name from the first column: both set `index` to 0, and
// only the result differs.
bool CSVData::TryParseColumnIndex(std::string_view szColName, int& index) const {
    auto found = m_dicColIndex.find(szColName);
    if (found != m_dicColIndex.end()) {
        index = found->second;
        return true;
    }
    Debug::LogErrorFormat("CSVData GetColumnIndex failed. table = [{0}], ColName = [{1}]", tablePath(),
                          szColName);
    index = 0;
    return false;
}

// An unknown name gives 0 after the log line, so a getter called with that name goes on to read
// column 0; its default is used only if that cell fails as well.
int CSVData::GetColumnIndex(std::string_view szColName) const {
    int index = 0;
    TryParseColumnIndex(szColName, index);
    return index;
}

// Throws only for the lack of a grid; a null result means there is no such cell, which each getter
// handles itself.
const std::string* CSVData::Cell(int iColIndex, int iLineIndex) const {
    if (!m_szGrid) throw std::out_of_range("CSVData has no parsed table");
    return m_szGrid->at(iColIndex, iLineIndex);
}

std::optional<std::string> CSVData::GetString(int iLineIndex, std::string_view szColName) const {
    return GetString(iLineIndex, GetColumnIndex(szColName));
}

// None means that the cell is absent; a cell that is present but empty gives an empty string.
std::optional<std::string> CSVData::GetString(int iLineIndex, int iColIndex) const {
    const std::string* cell = Cell(iColIndex, iLineIndex);
    return cell ? std::optional<std::string>(*cell) : std::nullopt;
}

// Shared by the number getters. T follows from the type of the default and so selects the TryParse
// overload; `getter` serves only the log line.
template <class T>
T CSVData::GetNumber(const char* getter, int iLineIndex, int iColIndex, T defaultValue,
                     bool bPassEmpty) const {
    const std::string* cell = Cell(iColIndex, iLineIndex);
    // Tested before parsing so that an optional cell stays quiet: with a default of 5, an absent
    // cell gives 5 silently when `bPassEmpty` is set, and 5 with a log line when it is not.
    if (bPassEmpty && (!cell || cell->empty())) return defaultValue;
    T value{};
    if (cell && ParseString::TryParse(*cell, value)) return value;
    Debug::LogErrorFormat("CSVData {0} failed. table = [{1}], ColIndex = [{2}], LineIndex = [{3}]", getter,
                          tablePath(), iColIndex, iLineIndex);
    return defaultValue;
}

int CSVData::GetInt(int iLineIndex, std::string_view szColName, int iDefault, bool bPassEmpty) const {
    return GetInt(iLineIndex, GetColumnIndex(szColName), iDefault, bPassEmpty);
}
int CSVData::GetInt(int iLineIndex, int iColIndex, int iDefault, bool bPassEmpty) const {
    return GetNumber("GetInt", iLineIndex, iColIndex, iDefault, bPassEmpty);
}

std::int64_t CSVData::GetLong(int iLineIndex, std::string_view szColName, std::int64_t lDefault,
                              bool bPassEmpty) const {
    return GetLong(iLineIndex, GetColumnIndex(szColName), lDefault, bPassEmpty);
}
// The 64-bit default makes the parse 64-bit too, so passing an int here would narrow the values.
std::int64_t CSVData::GetLong(int iLineIndex, int iColIndex, std::int64_t lDefault, bool bPassEmpty) const {
    return GetNumber("GetLong", iLineIndex, iColIndex, lDefault, bPassEmpty);
}

float CSVData::GetFloat(int iLineIndex, std::string_view szColName, float fDefault, bool bPassEmpty) const {
    return GetFloat(iLineIndex, GetColumnIndex(szColName), fDefault, bPassEmpty);
}
float CSVData::GetFloat(int iLineIndex, int iColIndex, float fDefault, bool bPassEmpty) const {
    return GetNumber("GetFloat", iLineIndex, iColIndex, fDefault, bPassEmpty);
}

double CSVData::GetDouble(int iLineIndex, std::string_view szColName, double dDefault,
                          bool bPassEmpty) const {
    return GetDouble(iLineIndex, GetColumnIndex(szColName), dDefault, bPassEmpty);
}
double CSVData::GetDouble(int iLineIndex, int iColIndex, double dDefault, bool bPassEmpty) const {
    return GetNumber("GetDouble", iLineIndex, iColIndex, dDefault, bPassEmpty);
}

// Takes no default and has no quiet mode: an absent or unparsable cell is logged and reads as
// false, the same result as a cell that says false.
bool CSVData::GetBool(int iLineIndex, std::string_view szColName) const {
    const std::string* cell = Cell(GetColumnIndex(szColName), iLineIndex);
    bool value = false;
    if (cell && ParseString::TryParse(*cell, value)) return value;
    Debug::LogErrorFormat("CSVData GetBool failed. table = [{0}], ColName = [{1}], LineIndex = [{2}]",
                          tablePath(), szColName, iLineIndex);
    return false;
}

}  // namespace Zendra
