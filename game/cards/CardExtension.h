#pragma once
// Lookups on card lists: by identity (ID), by month, by predicate, the cards that pay a junk debt, and
// hint states set on many cards at once. A list passed by pointer may be absent; entries may be empty
// handles, which are skipped unless said otherwise. Lists may hold Card* or engine::Ref<Card>.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "game/cards/Card.h"

namespace Moonfield {

class CardExtension {
public:
    using CheckCard = std::function<bool(Card*)>;

    static Card* AsCard(Card* card) { return card; }
    static Card* AsCard(const engine::Ref<Card>& card) { return card.get(); }

    // The first card with the ID of `card`; null when `card` is null or none matches.
    template <class List>
    static Card* GetCard(const List* cards, const ICard* card) {
        if (!cards || !card) return nullptr;
        const int id = card->ID();
        for (const auto& entry : *cards)
            if (Card* c = AsCard(entry); c && c->ID() == id) return c;
        return nullptr;
    }
    template <class List>
    static bool IsCardContains(const List* cards, const ICard* card) {
        return GetCard(cards, card) != nullptr;
    }

    template <class List>
    static int GetCardNoCount(const List* cards, int iNumber) {
        if (!cards) return 0;
        int count = 0;
        for (const auto& entry : *cards)
            if (Card* c = AsCard(entry); c && c->number() == iNumber) ++count;
        return count;
    }

    // The month's cards in list order; none (nullopt-like empty pointer) for no list.
    template <class List>
    static std::unique_ptr<std::vector<Card*>> GetCardNoList(const List* cards, int iNumber) {
        return GetCards(cards, [iNumber](Card* c) { return c && c->number() == iNumber; });
    }

    // The cards for which `funcCheck` is true; empty entries are passed to it as null. None for no list.
    template <class List>
    static std::unique_ptr<std::vector<Card*>> GetCards(const List* cards, const CheckCard& funcCheck) {
        if (!cards) return nullptr;
        auto result = std::make_unique<std::vector<Card*>>();
        for (const auto& entry : *cards)
            if (funcCheck && funcCheck(AsCard(entry))) result->push_back(AsCard(entry));
        return result;
    }

    // Month to that month's cards in list order, months in order of first appearance; `onCard` sees each
    // card just before it is filed. Empty for no list.
    template <class List>
    static std::vector<std::pair<int, std::vector<Card*>>> ArrangeCardNumber(
        const List* cards, const Zendra::EventEx::On<Card*>& onCard = {}) {
        std::vector<std::pair<int, std::vector<Card*>>> months;
        if (!cards) return months;
        for (const auto& entry : *cards) {
            Card* c = AsCard(entry);
            if (!c) continue;
            auto month = std::find_if(months.begin(), months.end(),
                                      [c](const auto& pair) { return pair.first == c->number(); });
            if (month == months.end()) month = months.insert(months.end(), {c->number(), {}});
            onCard(c);
            month->second.push_back(c);
        }
        return months;
    }

    // The junk cards that pay a debt of `iPeeScore` points, latest captured first: one card of exactly
    // the debt alone; else the cards worth less than what is still owed; else any cards left, until paid.
    // The cards may run out first (paid in part), and the last step may pay more than owed.
    template <class List>
    static std::vector<Card*> GetPeeCard(const List* cards, int iPeeScore) {
        std::vector<Card*> result;
        if (!cards || cards->empty() || iPeeScore <= 0) return result;
        std::vector<Card*> latestFirst;
        for (auto it = cards->rbegin(); it != cards->rend(); ++it)
            if (Card* c = AsCard(*it)) latestFirst.push_back(c);
        for (Card* c : latestFirst)
            if (c->peeScore() == iPeeScore) return {c};
        int owed = iPeeScore;
        for (Card* c : latestFirst) {
            if (c->peeScore() >= owed) continue;
            result.push_back(c);
            owed -= c->peeScore();
            if (owed <= 0) return result;
        }
        for (Card* c : latestFirst) {
            if (owed <= 0) break;
            if (std::find(result.begin(), result.end(), c) != result.end()) continue;
            result.push_back(c);
            owed -= c->peeScore();
        }
        return result;
    }

    // Each card takes the hint state (re-applied only on a change) and the three odds.
    template <class List>
    static void SetGuideState(const List* cards, Card::GUIDE_STATE newState, float fKiss, float fDouble,
                              float fShit) {
        if (!cards) return;
        for (const auto& entry : *cards) {
            Card* c = AsCard(entry);
            if (!c) continue;
            c->SetGuideState(newState);
            c->SetCombiProp(fKiss, fDouble, fShit);
        }
    }
};

}  // namespace Moonfield
