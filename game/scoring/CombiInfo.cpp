/*
 * Holds the outcome of a rule and supplies the comparisons that decide whether two outcomes are
 * the same. Equals() goes by kind, name, points and one figure of the kind, while CarriesCards()
 * goes by the very card objects and their order.
 */
#include "game/scoring/CombiInfo.h"

#include <functional>
#include <typeinfo>

#include "game/cards/Card.h"

namespace Moonfield {

CombiInfo::CombiInfo(std::string szName, int iScore, const CardList* cards)
    : m_szName(std::move(szName)), m_iScore(iScore) {
    if (!cards) return;
    // Creating the list even for zero cards keeps "an empty list" apart from "no list", for which
    // cards() returns null.
    m_lstCards.emplace();
    m_lstCards->reserve(cards->size());
    m_lstCardIDs.reserve(cards->size());
    for (Card* card : *cards) {
        m_lstCards->emplace_back(card);
        // A null card stays in the list but adds no ID, so the two vectors need not line up by
        // index.
        if (card) m_lstCardIDs.push_back(card->ID());
    }
}

CombiInfo::CombiInfo(std::string szName, int iScore, std::vector<int> cardIDs)
    : m_szName(std::move(szName)), m_iScore(iScore), m_lstCardIDs(std::move(cardIDs)) {}

bool CombiInfo::Equals(const CombiInfo& other) const {
    // A plain result never equals a count or penalty result, whichever side is asked.
    return typeid(*this) == typeid(other) && m_szName == other.m_szName && m_iScore == other.m_iScore;
}

bool CombiInfo::EqualCombination(const ICombination* a, const ICombination* b) {
    return a && b && a->name() == b->name() && a->score() == b->score();
}

std::size_t CombiInfo::Hash() const {
    // Equal results share a name, so hashing the name alone agrees with Equals(); results that
    // differ only in points share a hash.
    return std::hash<std::string>{}(m_szName);
}

CardList CombiInfo::LiveCards(const std::vector<engine::Ref<Card>>& cards) {
    CardList live;
    live.reserve(cards.size());
    for (const engine::Ref<Card>& card : cards)
        if (card) live.push_back(card.get());
    return live;
}

bool CombiInfo::CarriesCards(const std::vector<engine::Ref<Card>>* cards) const {
    if (!cards || !m_lstCards) return !cards && !m_lstCards;
    auto held = m_lstCards->begin();
    for (const engine::Ref<Card>& card : *cards) {
        if (!card) continue;
        // Only gaps in `cards` are skipped: A, null, B matches a carried A, B, whereas a carried
        // reference that has gone empty fails the test. A carried card left over at the end fails
        // it too.
        if (held == m_lstCards->end() || held->get() != card.get()) return false;
        ++held;
    }
    return held == m_lstCards->end();
}

bool CombiInfo::CarriesCards(const CardList& cards) const {
    if (!m_lstCards) return false;
    auto held = m_lstCards->begin();
    for (Card* card : cards) {
        if (!card) continue;
        if (held == m_lstCards->end() || held->get() != card) return false;
        ++held;
    }
    return held == m_lstCards->end();
}

CombiCountInfo::CombiCountInfo(std::string szName, int iScore, const CardList* cards, int iRemainCount)
    : CombiInfo(std::move(szName), iScore, cards),
      m_iCardCount(cards ? static_cast<int>(cards->size()) : 0),
      m_iRemainCount(iRemainCount) {}

bool CombiCountInfo::Equals(const CombiInfo& other) const {
    // The base test compares the dynamic types first, which is what makes the cast below valid.
    if (!CombiInfo::Equals(other)) return false;
    return static_cast<const CombiCountInfo&>(other).m_iCardCount == m_iCardCount;
}

CombiBakInfo::CombiBakInfo(std::string szName, int iBakMultiplier, int iRemainCount)
    : CombiInfo(std::move(szName), 0, nullptr),
      m_iBakMultiplier(iBakMultiplier),
      m_iRemainCount(iRemainCount) {}

// The multiplier takes no part: penalties of the same name with 2 remaining are equal whatever
// their multipliers.
bool CombiBakInfo::Equals(const CombiInfo& other) const {
    if (!CombiInfo::Equals(other)) return false;
    return static_cast<const CombiBakInfo&>(other).m_iRemainCount == m_iRemainCount;
}

}  // namespace Moonfield
