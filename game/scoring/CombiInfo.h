#pragma once
// The result of one scoring rule for one pile (name, points, the cards it concerns), with its count form
// (`CombiCountInfo`: card count and what is still missing) and its penalty form (`CombiBakInfo`: the
// multiplier). Results are compared to tell whether a re-score changed anything.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/scoring/ICombination.h"

namespace Moonfield {

class Card;

// A card list handed to the rules; null entries are skipped where it matters.
using CardList = std::vector<Card*>;

class CombiInfo : public ICombination {
public:
    // `cards` null: the result concerns no cards.
    CombiInfo(std::string szName, int iScore, const CardList* cards);
    // A result about a set of cards known only by ID (a set rule's warning).
    CombiInfo(std::string szName, int iScore, std::vector<int> cardIDs);
    ~CombiInfo() override = default;

    const std::string& name() const override { return m_szName; }
    int score() const override { return m_iScore; }
    // The scene cards the result concerns; null when it concerns none or only card IDs.
    const std::vector<engine::Ref<Card>>* cards() const { return m_lstCards ? &*m_lstCards : nullptr; }
    // The IDs of the cards it concerns, also after a card object is gone.
    const std::vector<int>& cardIDs() const { return m_lstCardIDs; }

    // Same kind of result, same name and points, and the kind's own figure (card count, remaining).
    virtual bool Equals(const CombiInfo& other) const;
    static bool Equals(const CombiInfo* a, const CombiInfo* b) { return a && b && a->Equals(*b); }
    // The comparer of rules and results: both present, same name, same points.
    static bool EqualCombination(const ICombination* a, const ICombination* b);
    std::size_t Hash() const;
    // The cards of `cards` that still exist, for a rule that keeps its last cards between evaluations.
    static CardList LiveCards(const std::vector<engine::Ref<Card>>& cards);
    // Whether the result carries exactly the live cards of `cards`, in order (none: it carries no list).
    bool CarriesCards(const std::vector<engine::Ref<Card>>* cards) const;
    // The same test with a plain card list (null entries skipped).
    bool CarriesCards(const CardList& cards) const;

private:
    std::string m_szName;
    int m_iScore;
    std::optional<std::vector<engine::Ref<Card>>> m_lstCards;
    std::vector<int> m_lstCardIDs;
};

class CombiCountInfo : public CombiInfo {
public:
    CombiCountInfo(std::string szName, int iScore, const CardList* cards, int iRemainCount);

    int cardCount() const { return m_iCardCount; }
    int remainCount() const { return m_iRemainCount; }
    bool Equals(const CombiInfo& other) const override;

private:
    int m_iCardCount;
    int m_iRemainCount;
};

class CombiBakInfo : public CombiInfo {
public:
    static constexpr int DEFAULT_BAK_MULTIPLIER = 2;

    CombiBakInfo(std::string szName, int iBakMultiplier, int iRemainCount);

    int bakMultiplier() const { return m_iBakMultiplier; }
    int remainCount() const { return m_iRemainCount; }
    bool Equals(const CombiInfo& other) const override;

private:
    int m_iBakMultiplier;
    int m_iRemainCount;
};

using CombiInfoPtr = std::shared_ptr<const CombiInfo>;
using CombiInfoList = std::vector<CombiInfoPtr>;

}  // namespace Moonfield
