#include "game/ai/AICardChoice.h"

#include <algorithm>
#include <functional>

#include "game/board/CardGroup.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/CardOpenSpaceExtension.h"
#include "game/board/UserHand.h"
#include "game/defines/Defines.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

namespace {

using GUIDE = Card::GUIDE_STATE;
using TYPE = Card::TYPE;
using Cards = std::vector<AICardChoice::HandCard>;
using Test = std::function<bool(const AICardChoice::HandCard&)>;

constexpr int JOKER = Defines::Card::Number::JOKER;
constexpr int BOMB = Defines::Card::Number::BOMB;

int Find(const Cards& hand, const Test& test) {
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (test(hand[i])) return static_cast<int>(i);
    return -1;
}

bool IsGettable(const AICardChoice::HandCard& card) {
    return card.guide == GUIDE::AVAILABLE || card.guide == GUIDE::BOMB ||
           card.guide == GUIDE::FIXED_AVAILABLE;
}

// The cards that hurt a pile most when the opponent may still score: a joker, a bomb, a space with
// ppeok marks.
int FindDangerous(const Cards& hand) {
    const Test tests[] = {
        [](const auto& card) { return card.number == JOKER; },
        [](const auto& card) { return card.guide == GUIDE::BOMB; },
        [](const auto& card) { return card.spaceIsShit; },
    };
    for (const Test& test : tests)
        if (int found = Find(hand, test); found >= 0) return found;
    return -1;
}

int FindWithGettable(const Cards& hand, const AICardChoice::Opponent& opponent, int iFirstGettable) {
    const auto available = [](const auto& card) { return card.guide == GUIDE::AVAILABLE; };
    const Test tests[] = {
        [&](const auto& card) { return available(card) && card.spaceHasPrize; },
        [&](const auto& card) { return available(card) && card.type == TYPE::GWANG; },
        [&](const auto& card) { return available(card) && card.peeScore >= 2; },
        available,
    };
    for (const Test& test : tests)
        if (int found = Find(hand, test); found >= 0) return found;
    if (opponent.hasPee)
        if (int found = FindDangerous(hand); found >= 0) return found;
    if (int found = Find(hand, [](const auto& card) { return card.guide == GUIDE::FIXED_AVAILABLE; });
        found >= 0)
        return found;
    if (int found = Find(hand, [](const auto& card) { return card.number == BOMB; }); found >= 0)
        return found;
    return iFirstGettable;
}

int FindWithoutGettable(const Cards& hand, const AICardChoice::Opponent& opponent) {
    const auto unshaken = [&](const auto& card) { return !opponent.IsShaked(card.number); };
    const auto shake = [](const auto& card) { return card.guide == GUIDE::SHAKE; };
    const auto mung = [](const auto& card) { return card.type == TYPE::MUNG && card.peeScore <= 0; };
    const auto ddee = [](const auto& card) { return card.type == TYPE::DDEE; };
    const auto pee = [](const auto& card) { return card.peeScore == 1; };
    std::vector<Test> tests = {
        [](const auto& card) { return card.guide == GUIDE::FIXED; },
        [](const auto& card) { return card.number == JOKER; },
        [](const auto& card) { return card.number == BOMB; },
    };
    // A kind the opponent does not score with yet is the cheapest to give away: first one that shakes,
    // then one of a month the opponent cannot answer with a shake.
    const std::pair<bool, Test> cheap[] = {
        {opponent.scoresMung, mung}, {opponent.scoresDdee, ddee}, {opponent.scoresPee, pee}};
    for (const auto& [bScores, test] : cheap) {
        if (bScores) continue;
        // A reference of its own: clang 14 cannot capture a structured binding in a lambda.
        const Test& kind = test;
        tests.push_back([&](const auto& card) { return kind(card) && shake(card); });
        tests.push_back([&](const auto& card) { return kind(card) && unshaken(card); });
    }
    tests.push_back([&](const auto& card) { return mung(card) && unshaken(card); });
    tests.push_back([&](const auto& card) { return ddee(card) && unshaken(card); });
    tests.push_back([&](const auto& card) { return pee(card) && unshaken(card); });
    tests.push_back(unshaken);
    for (const Test& test : tests)
        if (int found = Find(hand, test); found >= 0) return found;
    return hand.empty() ? -1 : 0;
}

}  // namespace

bool AICardChoice::Opponent::IsShaked(int iNumber) const {
    return std::find(shakedNumbers.begin(), shakedNumbers.end(), iNumber) != shakedNumbers.end();
}

int AICardChoice::Choose(const std::vector<HandCard>& hand, const Opponent& opponent, bool bPlayerSeat) {
    if (opponent.goCount > 0)
        if (int found = FindDangerous(hand); found >= 0) return found;
    if (bPlayerSeat && opponent.hasPee && opponent.allDoublePee)
        if (int found = FindDangerous(hand); found >= 0) return found;
    const int iFirstGettable = Find(hand, IsGettable);
    if (iFirstGettable >= 0) return FindWithGettable(hand, opponent, iFirstGettable);
    return FindWithoutGettable(hand, opponent);
}

AICardChoice::HandCard AICardChoice::Read(const Card& card, const std::vector<CardOpenSpace*>& openSpaces) {
    HandCard view{card.number(), card.type(), card.peeScore(), card.guideState()};
    if (CardOpenSpace* space = CardOpenSpaceExtension::GetSpace(&openSpaces, card.number())) {
        view.spaceIsShit = space->isShit();
        for (Card* floorCard : space->cards())
            if (floorCard && (floorCard->type() == TYPE::GWANG || floorCard->peeScore() >= 2))
                view.spaceHasPrize = true;
    }
    return view;
}

AICardChoice::Opponent AICardChoice::Read(const UserDeck& opponent) {
    Opponent view;
    view.goCount = opponent.goCountValue();
    if (CardGroup* group = opponent.GetGroup(TYPE::PEE_A)) {
        const std::vector<Card*> cards = group->cards();
        view.hasPee = !cards.empty();
        view.allDoublePee = view.hasPee && std::all_of(cards.begin(), cards.end(), [](Card* card) {
                                return card && card->peeScore() >= 2;
                            });
    }
    const auto scores = [&](const char* szName) {
        const CombiInfoPtr info = opponent.GetCombiInfo(szName);
        return info && info->score() >= 1;
    };
    view.scoresMung = scores("멍");
    view.scoresDdee = scores("띠");
    view.scoresPee = scores("피");
    view.shakedNumbers = opponent.shakedNumbers();
    return view;
}

Card* AICardChoice::ChoiceThowCard(UserHand* hand, UserDeck* deck,
                                   const std::vector<CardOpenSpace*>& openSpaces) {
    if (!hand || !deck) return nullptr;
    UserDeck* opponent = deck->enemyDeck();
    if (!opponent) return nullptr;
    const std::vector<Card*> cards = hand->cards();
    std::vector<Card*> live;
    std::vector<HandCard> views;
    for (Card* card : cards) {
        if (!card) continue;
        live.push_back(card);
        views.push_back(Read(*card, openSpaces));
    }
    const int found = Choose(views, Read(*opponent), deck->isPlayer());
    return found >= 0 ? live[static_cast<std::size_t>(found)] : nullptr;
}

Card* AICardChoice::ChoiceFirstGettable(const std::vector<Card*>& hand) {
    Card* first = nullptr;
    for (Card* card : hand) {
        if (!card) continue;
        if (card->isCardGettable()) return card;
        if (!first) first = card;
    }
    return first;
}

}  // namespace Moonfield
