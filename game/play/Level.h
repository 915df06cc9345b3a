#pragma once
// One row of the level table (the level number and its bet per point) and the table itself, read once
// from the editor's comma-separated text; past the table's last row a made-up row bets the level number
// times BET_MONEY_MULTIPLIER_OVER_LEVEL.
#include <map>
#include <memory>
#include <string_view>

namespace Moonfield {

class Level {
public:
    using Table = std::map<int, std::shared_ptr<const Level>>;

    static constexpr int BET_MONEY_MULTIPLIER_OVER_LEVEL = 10000;
    // Where the shipped table lies in the data folder.
    static constexpr const char* RESOURCE_PATH = "game/levels.csv";
    // What a row may hold: a level from 1 and a bet per point from 1, up to these; a row outside is bad.
    static constexpr int MAX_TABLE_LEVEL = 100000;
    static constexpr int MAX_BET_MONEY = 1000000000;

    Level(int iLevel, int iBetMoney) : m_iLevel(iLevel), m_iBetMoney(iBetMoney) {}

    int no() const { return m_iLevel; }
    int betMoney() const { return m_iBetMoney; }
    // Above the highest level the table holds.
    bool isOverMaxLevel() const { return m_iLevel > s_iMaxLevel; }

    // Reads the table text (columns "LEVEL" and "BET") into the static table, which it replaces. False,
    // with an error log line, for a text that is no table with both columns or that holds no valid row;
    // the table is empty then. `szSource` names the table in the log lines (the text itself when empty).
    // The highest level read is never lowered.
    static bool LoadLevelData(std::string_view szData, std::string_view szSource = {});
    // The rows of `szData` into `table`. A bad row (a level already there, a cell that is not a whole
    // number, a level or a bet out of range) is skipped with a log line naming its row and line; a line
    // with both cells empty is passed over. False as LoadLevelData says.
    static bool ParseTable(std::string_view szData, Table& table, std::string_view szSource = {});
    // The shipped table from the data folder; false when it is missing or does not load.
    static bool LoadShipped();

    // The table's row, or none.
    static std::shared_ptr<const Level> GetLevel(int iLevel);
    // The row, or past the table's end a made-up one; none for a gap, level 0 or without a table.
    static std::shared_ptr<const Level> GetLevelNoLimit(int iLevel);

    static int maxLevel() { return s_iMaxLevel; }
    static const std::shared_ptr<const Level>& maxLevelRow() { return s_maxLevel; }
    static const Table& levels() { return s_dicLevels; }

    // Back to no table at all (tests).
    static void ResetTable();

private:
    int m_iLevel = 0;
    int m_iBetMoney = 0;

    static inline int s_iMaxLevel = 0;
    static inline std::shared_ptr<const Level> s_maxLevel;
    static inline Table s_dicLevels;
};

}  // namespace Moonfield
