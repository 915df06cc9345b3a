#pragma once
// The plain figures of one captured group that the rules judge by: how many cards, the junk value,
// cards by month, and which card IDs are present. Counted in one pass over the group's live
// cards; `version` changes whenever the cards do, so a rule can hand out its last result again without
// comparing card lists.
#include <array>
#include <bitset>
#include <cstdint>

#include "game/scoring/CombiInfo.h"

namespace Moonfield {

struct PileTally {
    // Months and kinds an ID of the plain form (month x 100 + kind) may take in the mask.
    static constexpr int MONTHS = 24;
    static constexpr int KINDS = 6;
    // A set of IDs of the plain form, one bit each.
    using IDMask = std::bitset<MONTHS * KINDS>;

    // The live cards counted, in order; null: no card list (nothing to judge).
    const CardList* cards = nullptr;
    // 0: not counted.
    std::uint64_t version = 0;
    int cardCount = 0;
    int junkValue = 0;
    std::array<int, MONTHS> byMonth{};

    // Counts `list` (kept by address: it must outlive the tally) under a version no count had before.
    void Count(const CardList* list);
    bool HasID(int id) const;
    // The same answer with the ID's bit given (BitOf(id)), for a rule that asks for the same IDs each time.
    bool HasID(int id, int bit) const {
        if (bit >= 0 && m_ids.test(static_cast<std::size_t>(bit))) return true;
        return m_bOddID && HasID(id);
    }
    // The mask bit of `id`; -1 outside the mask.
    static int BitOf(int id) {
        if (id < 0) return -1;
        const int month = id / 100;
        const int kind = id % 100;
        if (month >= MONTHS || kind >= KINDS) return -1;
        return month * KINDS + kind;
    }
    // Whether every ID the mask holds is answered exactly by the mask: no counted card lies outside it.
    bool masksAllIDs() const { return !m_bOddID; }
    // The IDs of `set` the pile lacks; exact only while masksAllIDs().
    IDMask Missing(const IDMask& set) const { return set & ~m_ids; }
    int MonthCount(int month) const {
        return month >= 0 && month < MONTHS ? byMonth[month] : SlowMonthCount(month);
    }

private:
    int SlowMonthCount(int month) const;

    IDMask m_ids;
    // A card whose ID lies outside the mask: lookups scan the list.
    bool m_bOddID = false;
};

}  // namespace Moonfield
