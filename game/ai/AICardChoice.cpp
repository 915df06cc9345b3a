/*
 * Picks which hand card to throw by trying ranked tests until one matches. ChoiceThowCard reduces
 * the hand, the floor and the opponent's deck to plain views; Choose works on those views alone
 * and answers with an index into the hand. Dangerous cards come first when the opponent's go count
 * is above 0; otherwise a hand that can take something and one that cannot each have their own
 * ranking. The order of the tests is the strategy, so moving one changes play. ChoiceFirstGettable
 * is a simpler pick that uses none of this.
 */
#include "game/ai/AICardChoice.h"

#include <algorithm>
#include <array>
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
// A card number, distinct from the guide state GUIDE::BOMB: FindDangerous tests the state, the two
// rankings below test this number.
constexpr int BOMB = Defines::Card::Number::BOMB;

// What a hand card sees of its month's floor space (none: no space shows the month).
AICardChoice::HandCard ReadWithSpace(const Card& card, CardOpenSpace* space, const bool* spaceHasPrize) {
    AICardChoice::HandCard view{card.number(), card.type(), card.peeScore(), card.guideState()};
    if (!space) return view;
    view.spaceIsShit = space->isShit();
    if (spaceHasPrize) {
        view.spaceHasPrize = *spaceHasPrize;
        return view;
    }
    // One GWANG, or one card with a pee score of 2 or more, is enough to make the space a prize.
    for (Card* floorCard : space->cards())
        if (floorCard && (floorCard->type() == TYPE::GWANG || floorCard->peeScore() >= 2))
            view.spaceHasPrize = true;
    return view;
}

// The floor as a choice reads it: the first space showing each month (as a lookup by month finds it),
// and each space's prize read once for all hand cards of its month.
class FloorByMonth {
public:
    // Only a reference to the list is kept, so the list must outlive this object. Remembered
    // prizes go stale once floor cards change; ReadHand builds a fresh object per call.
    explicit FloorByMonth(const std::vector<CardOpenSpace*>& spaces) : m_spaces(spaces) {
        for (CardOpenSpace* space : spaces) {
            if (!space) continue;
            const int month = space->cardNo();
            // The first space of a month wins. Months outside 0 to 31 get no slot, and Read looks
            // those up directly.
            if (month >= 0 && month < MONTHS && !m_months[month].space) m_months[month].space = space;
        }
    }

    AICardChoice::HandCard Read(const Card& card) {
        const int month = card.number();
        if (month < 0 || month >= MONTHS) return AICardChoice::Read(card, m_spaces);
        Month& seen = m_months[month];
        AICardChoice::HandCard view = ReadWithSpace(card, seen.space, seen.prizeRead ? &seen.prize : nullptr);
        // The first hand card of a month pays for the walk over the floor cards and later ones
        // reuse the answer. Without a space the stored flag is never used, as ReadWithSpace
        // returns before it.
        seen.prize = view.spaceHasPrize;
        seen.prizeRead = true;
        return view;
    }

private:
    static constexpr int MONTHS = 32;
    struct Month {
        CardOpenSpace* space = nullptr;
        bool prizeRead = false;
        bool prize = false;
    };
    const std::vector<CardOpenSpace*>& m_spaces;
    std::array<Month, MONTHS> m_months{};
};

// Gives the earliest match in hand order, or -1. Callers run one test over the whole hand before
// the next, so a test's rank beats a card's place: if card 0 passes only the second test and card
// 2 passes the first, card 2 is chosen.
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

// Expects a hand with at least one gettable card. AVAILABLE cards rank by a prize on the floor,
// then being a GWANG, then a pee score of 2 or more, then hand order.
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
    // Left here are hands whose gettable cards all have the guide state BOMB, facing an opponent
    // without pee cards; the other gettable states have returned above.
    return iFirstGettable;
}

int FindWithoutGettable(const Cards& hand, const AICardChoice::Opponent& opponent) {
    const auto unshaken = [&](const auto& card) { return !opponent.IsShaked(card.number); };
    const auto shake = [](const auto& card) { return card.guide == GUIDE::SHAKE; };
    const auto mung = [](const auto& card) { return card.type == TYPE::MUNG && card.peeScore <= 0; };
    const auto ddee = [](const auto& card) { return card.type == TYPE::DDEE; };
    // Looks at the score alone, whatever the type, and wants exactly 1, so a card worth 2 does not
    // pass as cheap pee.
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
        // If the opponent scores with mung only, the loop adds ddee that shakes, ddee unshaken,
        // pee that shakes, pee unshaken, and mung waits for the tests after it.
        if (bScores) continue;
        // A reference of its own: clang 14 cannot capture a structured binding in a lambda.
        const Test& kind = test;
        // These lambdas refer to shake, unshaken and the entries of `cheap`, so all of them must
        // live until the tests have run.
        tests.push_back([&](const auto& card) { return kind(card) && shake(card); });
        tests.push_back([&](const auto& card) { return kind(card) && unshaken(card); });
    }
    // Kinds the loop has tried fail again here, so these three in effect choose among the kinds
    // the opponent already scores with.
    tests.push_back([&](const auto& card) { return mung(card) && unshaken(card); });
    tests.push_back([&](const auto& card) { return ddee(card) && unshaken(card); });
    tests.push_back([&](const auto& card) { return pee(card) && unshaken(card); });
    tests.push_back(unshaken);
    for (const Test& test : tests)
        if (int found = Find(hand, test); found >= 0) return found;
    // Reached when the opponent has shaken every month in the hand: the first card goes rather
    // than none.
    return hand.empty() ? -1 : 0;
}

}  // namespace

bool AICardChoice::Opponent::IsShaked(int iNumber) const {
    return std::find(shakedNumbers.begin(), shakedNumbers.end(), iNumber) != shakedNumbers.end();
}

int AICardChoice::Choose(const std::vector<HandCard>& hand, const Opponent& opponent, bool bPlayerSeat) {
    // A hand without a dangerous card falls through to the normal ranking.
    if (opponent.goCount > 0)
        if (int found = FindDangerous(hand); found >= 0) return found;
    if (bPlayerSeat && opponent.hasPee && opponent.allDoublePee)
        if (int found = FindDangerous(hand); found >= 0) return found;
    const int iFirstGettable = Find(hand, IsGettable);
    if (iFirstGettable >= 0) return FindWithGettable(hand, opponent, iFirstGettable);
    return FindWithoutGettable(hand, opponent);
}

AICardChoice::HandCard AICardChoice::Read(const Card& card, const std::vector<CardOpenSpace*>& openSpaces) {
    return ReadWithSpace(card, CardOpenSpaceExtension::GetSpace(&openSpaces, card.number()), nullptr);
}

std::vector<AICardChoice::HandCard> AICardChoice::ReadHand(const std::vector<Card*>& hand,
                                                           const std::vector<CardOpenSpace*>& openSpaces) {
    std::vector<HandCard> views;
    views.reserve(hand.size());
    FloorByMonth floor(openSpaces);
    for (Card* card : hand)
        if (card) views.push_back(floor.Read(*card));
    return views;
}

AICardChoice::Opponent AICardChoice::Read(const UserDeck& opponent) {
    Opponent view;
    view.goCount = opponent.goCountValue();
    if (CardGroup* group = opponent.GetGroup(TYPE::PEE_A)) {
        const std::vector<Card*> cards = group->cards();
        view.hasPee = !cards.empty();
        // all_of is true for an empty pile, so hasPee is asked first; a null card makes the answer
        // false.
        view.allDoublePee = view.hasPee && std::all_of(cards.begin(), cards.end(), [](Card* card) {
                                return card && card->peeScore() >= 2;
                            });
    }
    const auto scores = [&](const char* szName) {
        const CombiInfo* info = opponent.FindCombiInfo(szName);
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
    std::vector<Card*> live = hand->cards();
    // ReadHand leaves nulls out, so they must go here too or the index would miss. For A, null, B
    // the view of B has index 1, which is B in `live` but null in the original hand.
    std::erase(live, nullptr);
    const std::vector<HandCard> views = ReadHand(live, openSpaces);
    const int found = Choose(views, Read(*opponent), deck->isPlayer());
    return found >= 0 ? live[static_cast<std::size_t>(found)] : nullptr;
}

// Falls back to the first non-null card when none is gettable, and gives nullptr when the hand
// holds no card.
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
