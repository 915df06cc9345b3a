/*
 * Turns the level table's text into shared, read-only rows kept in one static map, and answers
 * which bet belongs to a level. Loading parses into a fresh map and then moves it into place,
 * recording the highest level seen on the way. Lookups read that map and, past the recorded
 * highest level, make up a row instead. A bad row costs only itself, while a bad header or a table
 * without valid rows leaves the map empty.
 */
#include "game/play/Level.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/log/DebugEmpty.h"
#include "core/tables/CSVData.h"
#include "core/text/ParseString.h"
#include "engine/io/Resources.h"

namespace Moonfield {

namespace {

// The cell as a whole number from 1 up to `iMax`; throws with what is wrong with it.
int ReadCell(const std::optional<std::string>& cell, const char* szColumn, int iMax) {
    int value = 0;
    if (!cell || cell->empty())
        throw std::invalid_argument(std::string("the ") + szColumn + " cell is empty");
    if (!Zendra::ParseString::TryParse(*cell, value))
        throw std::invalid_argument(std::string("the ") + szColumn + " cell '" + *cell +
                                    "' is not a whole number");
    if (value < 1 || value > iMax)
        throw std::invalid_argument(std::string("the ") + szColumn + " " + std::to_string(value) +
                                    " is outside 1 to " + std::to_string(iMax));
    return value;
}

bool IsBlank(const std::optional<std::string>& cell) {
    return !cell || cell->empty();
}

}  // namespace

bool Level::LoadLevelData(std::string_view szData, std::string_view szSource) {
    Table table;
    const bool bParsed = ParseTable(szData, table, szSource);
    // Moved in even after a failure, when the parsed table is empty, so rows of an earlier load do
    // not live on behind a false result.
    s_dicLevels = std::move(table);
    return bParsed;
}

bool Level::ParseTable(std::string_view szData, Table& table, std::string_view szSource) {
    table.clear();
    const std::string name(szSource.empty() ? szData : szSource);
    Zendra::CSVData csv;
    int iLevelColumn = 0;
    int iBetColumn = 0;
    if (!csv.ParseCSV(szData) || !csv.TryParseColumnIndex("LEVEL", iLevelColumn) ||
        !csv.TryParseColumnIndex("BET", iBetColumn)) {
        Zendra::Debug::LogErrorFormat(
            "Level - the level table [{0}] is not a table with the columns LEVEL and BET", name);
        return false;
    }
    for (int row = 1; row < csv.GetLineCount(); ++row) {
        try {
            const std::optional<std::string> levelCell = csv.GetString(row, iLevelColumn);
            const std::optional<std::string> betCell = csv.GetString(row, iBetColumn);
            // Only a row with both cells blank is passed over; a single blank cell goes on to
            // ReadCell, which throws for it.
            if (IsBlank(levelCell) && IsBlank(betCell)) continue;
            const int iLevel = ReadCell(levelCell, "LEVEL", MAX_TABLE_LEVEL);
            const int iBet = ReadCell(betCell, "BET", MAX_BET_MONEY);
            // The first row of a level wins; a later duplicate throws before it can touch the
            // table or the highest level.
            if (table.contains(iLevel))
                throw std::invalid_argument("the level " + std::to_string(iLevel) +
                                            " is already in the table");
            auto level = std::make_shared<const Level>(iLevel, iBet);
            if (iLevel > s_iMaxLevel) {
                s_iMaxLevel = iLevel;
                // Shares the row with the table. The copy has to come before the move below, which
                // leaves `level` null.
                s_maxLevel = level;
            }
            table.emplace(iLevel, std::move(level));
        } catch (const std::exception& e) {
            // The header is the first line, so a row's line number is one more than its index.
            Zendra::Debug::LogErrorFormat(
                "load row failed. table = [{0}], row = [{1}]\nerror = line {2}: {3}", name, row, row + 1,
                std::string(e.what()));
        }
    }
    if (table.empty()) {
        Zendra::Debug::LogErrorFormat("Level - the level table [{0}] holds no valid row", name);
        return false;
    }
    return true;
}

bool Level::LoadShipped() {
    const std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_PATH);
    if (!text) {
        Zendra::Debug::LogErrorFormat("Level - the level table '{0}' is missing", std::string(RESOURCE_PATH));
        return false;
    }
    return LoadLevelData(*text, RESOURCE_PATH);
}

std::shared_ptr<const Level> Level::GetLevel(int iLevel) {
    const auto found = s_dicLevels.find(iLevel);
    return found == s_dicLevels.end() ? nullptr : found->second;
}

std::shared_ptr<const Level> Level::GetLevelNoLimit(int iLevel) {
    // Without the second test an empty table would still produce made-up rows.
    if (iLevel <= s_iMaxLevel || s_dicLevels.empty()) return GetLevel(iLevel);
    // Bets of levels this far up fit an int only up to the level 214748.
    const long long bet = static_cast<long long>(iLevel) * BET_MONEY_MULTIPLIER_OVER_LEVEL;
    // With a highest level of 500, level 501 bets 5010000; level 214749 would give 2147490000 and
    // is held at 2147483647. Each call makes a new row that is not stored, so compare such rows by
    // number, not by pointer.
    return std::make_shared<const Level>(iLevel, bet > INT32_MAX ? INT32_MAX : static_cast<int>(bet));
}

// The one place that lowers the highest level, which loading only raises.
void Level::ResetTable() {
    s_iMaxLevel = 0;
    s_maxLevel = nullptr;
    s_dicLevels.clear();
}

}  // namespace Moonfield
