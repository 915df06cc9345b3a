#include "game/play/Level.h"

#include <stdexcept>
#include <string>

#include "core/log/DebugEmpty.h"
#include "core/tables/CSVData.h"
#include "engine/io/Resources.h"

namespace Moonfield {

bool Level::LoadLevelData(std::string_view szData) {
    Table table;
    const bool bParsed = ParseTable(szData, table);
    s_dicLevels = std::move(table);
    return bParsed;
}

bool Level::ParseTable(std::string_view szData, Table& table) {
    table.clear();
    Zendra::CSVData csv;
    if (!csv.ParseCSV(szData)) return false;
    const int iLevelColumn = csv.GetColumnIndex("LEVEL");
    const int iBetColumn = csv.GetColumnIndex("BET");
    for (int row = 1; row < csv.GetLineCount(); ++row) {
        try {
            const int iLevel = csv.GetInt(row, iLevelColumn, 0, true);
            const int iBet = csv.GetInt(row, iBetColumn, 0, true);
            auto level = std::make_shared<const Level>(iLevel, iBet);
            if (table.contains(iLevel))
                throw std::invalid_argument("the level " + std::to_string(iLevel) +
                                            " is already in the table");
            if (iLevel > s_iMaxLevel) {
                s_iMaxLevel = iLevel;
                s_maxLevel = level;
            }
            table.emplace(iLevel, std::move(level));
        } catch (const std::exception& e) {
            Zendra::Debug::LogErrorFormat("load row failed. table = [{0}], row = [{1}]\nerror = {2}",
                                          std::string(szData), row, std::string(e.what()));
        }
    }
    return true;
}

bool Level::LoadShipped() {
    const std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_PATH);
    if (!text) {
        Zendra::Debug::LogErrorFormat("Level - the level table '{0}' is missing", std::string(RESOURCE_PATH));
        return false;
    }
    return LoadLevelData(*text);
}

std::shared_ptr<const Level> Level::GetLevel(int iLevel) {
    const auto found = s_dicLevels.find(iLevel);
    return found == s_dicLevels.end() ? nullptr : found->second;
}

std::shared_ptr<const Level> Level::GetLevelNoLimit(int iLevel) {
    if (iLevel <= s_iMaxLevel || s_dicLevels.empty()) return GetLevel(iLevel);
    // Bets of levels this far up fit an int only up to the level 214748.
    const long long bet = static_cast<long long>(iLevel) * BET_MONEY_MULTIPLIER_OVER_LEVEL;
    return std::make_shared<const Level>(iLevel, bet > INT32_MAX ? INT32_MAX : static_cast<int>(bet));
}

void Level::ResetTable() {
    s_iMaxLevel = 0;
    s_maxLevel = nullptr;
    s_dicLevels.clear();
}

}  // namespace Moonfield
