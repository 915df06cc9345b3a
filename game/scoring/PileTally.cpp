/*
 * Counts a captured group in one pass into totals, month counts and an ID bit mask, then answers
 * lookups from these, scanning the live cards for values the tables can't hold.
 */
#include "game/scoring/PileTally.h"

#include <algorithm>
#include <atomic>

#include "game/cards/Card.h"

namespace Moonfield {

void PileTally::Count(const CardList* list) {
    // Shared by all tallies and raised before use, so the first count gets 1 and 0 stays free for
    // "not counted".
    static std::atomic<std::uint64_t> lastVersion{0};
    cards = list;
    version = ++lastVersion;
    cardCount = 0;
    junkValue = 0;
    byMonth.fill(0);
    m_ids.reset();
    m_bOddID = false;
    if (!list) return;
    cardCount = static_cast<int>(list->size());
    for (const Card* card : *list) {
        if (!card) continue;
        junkValue += card->peeScore();
        const int month = card->number();
        const int kind = static_cast<int>(card->type());
        if (month >= 0 && month < MONTHS && kind >= 0 && kind < KINDS) {
            ++byMonth[month];
            // Month 3, kind 2 sets bit 3 x 6 + 2 = 20.
            m_ids.set(static_cast<std::size_t>(month * KINDS + kind));
        } else {
            // The ID (month x 100 + kind) lies outside the mask.
            if (month >= 0 && month < MONTHS) ++byMonth[month];
            m_bOddID = true;
        }
    }
}

bool PileTally::HasID(int id) const {
    const int bit = BitOf(id);
    if (bit >= 0 && m_ids.test(static_cast<std::size_t>(bit))) return true;
    // A mask miss is final unless some counted card lies outside the mask.
    if (!m_bOddID || !cards) return false;
    return std::any_of(cards->begin(), cards->end(),
                       [id](const Card* card) { return card && card->ID() == id; });
}

int PileTally::SlowMonthCount(int month) const {
    if (!cards) return 0;
    return static_cast<int>(std::count_if(
        cards->begin(), cards->end(), [month](const Card* card) { return card && card->number() == month; }));
}

}  // namespace Moonfield
