/*
 * Runs small made-up hands through AICardChoice::Choose and compares the index it returns with the
 * card the rules should throw. No board or scene is needed: the helpers build plain HandCard and
 * Opponent values, and one parameterised test judges the whole table. The rows follow the order of
 * the choice, from the answers to an opponent's go down to the last fallbacks. Many rows put the
 * expected card second, so a choice that merely took the first card would fail them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/AICardChoice.h"

namespace Moonfield {
namespace {

using GUIDE = Card::GUIDE_STATE;
using TYPE = Card::TYPE;
using HandCard = AICardChoice::HandCard;
using Opponent = AICardChoice::Opponent;

// The braces fill HandCard by position. The two trailing flags are both bool, so swapping them
// here or in HandCard would still compile and quietly change what the rows test.
HandCard C(int number, TYPE type, int pee, GUIDE guide, bool shitSpace = false, bool prizeSpace = false) {
    return HandCard{number, type, pee, guide, shitSpace, prizeSpace};
}

// The ordinary capture that many rows set against a rarer card: single junk of month 4 whose guide
// says it can be taken now.
const HandCard kAvailable = C(4, TYPE::PEE_A, 1, GUIDE::AVAILABLE);
// Its guide is NONE, so it captures nothing. Rows where it beats kAvailable therefore show a step
// that runs before the captures.
const HandCard kJoker = C(15, TYPE::PEE_DOUBLE, 2, GUIDE::NONE);
// Worth no junk and with nothing to capture, yet one row expects it before a bomb that could be
// played.
const HandCard kPlaceholder = C(20, TYPE::PEE_A, 0, GUIDE::NONE);

// One go is enough to bring the go steps in; the rest of the opponent stays at its defaults, so no
// junk or score rule can decide the row.
Opponent WithGo() {
    Opponent o;
    o.goCount = 1;
    return o;
}
// Junk is present either way; the flag says only whether all of it is double. Rows pass both
// values to separate the rule for double junk from the one for junk at all.
Opponent WithPee(bool allDouble) {
    Opponent o;
    o.hasPee = true;
    o.allDoublePee = allDouble;
    return o;
}
// With all three kinds scored, no kind is cheap to give away any more, and the shaken months
// decide what is left to throw.
Opponent ScoringAll(std::vector<int> shaked) {
    Opponent o;
    o.scoresMung = o.scoresDdee = o.scoresPee = true;
    o.shakedNumbers = std::move(shaked);
    return o;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold no
// spaces or punctuation.
struct Case {
    std::string name;
    std::vector<HandCard> hand;
    Opponent opponent;
    bool playerSeat;
    // Index into hand, not a month or card number; -1 means there is no card to throw.
    int expected;
};

class AICardChoiceTest : public testing::TestWithParam<Case> {};

// Choose gets everything it needs from the row, so rows share no state and can run alone or in any
// order.
TEST_P(AICardChoiceTest, ThrowsTheCardOfTheFirstStepThatFindsOne) {
    const Case& c = GetParam();
    EXPECT_EQ(AICardChoice::Choose(c.hand, c.opponent, c.playerSeat), c.expected);
}

// Neighbouring rows often differ in one input, which pins the condition. Take {kAvailable, kJoker}
// against junk: with all of it double and the player's seat the answer is 1, with the computer's
// seat 0, and with single junk 0 again. When a step is added or moved, the row for it belongs
// between the steps it separates.
INSTANTIATE_TEST_SUITE_P(
    Priorities, AICardChoiceTest,
    testing::Values(
        Case{"AfterTheOpponentsGoAJokerGoesBeforeAnyCapture", {kAvailable, kJoker}, WithGo(), false, 1},
        Case{"AfterTheOpponentsGoABombGoesNext",
             {kAvailable, C(6, TYPE::MUNG, 0, GUIDE::BOMB)},
             WithGo(),
             false,
             1},
        Case{"AfterTheOpponentsGoAPpeokSpaceGoesNext",
             {kAvailable, C(7, TYPE::PEE_A, 1, GUIDE::NONE, true)},
             WithGo(),
             false,
             1},
        Case{"WithoutAGoTheCaptureGoesFirst", {kAvailable, kJoker}, Opponent{}, false, 0},
        Case{"ThePlayersSeatPlaysDangerousCardsAgainstDoubleJunkOnly",
             {kAvailable, kJoker},
             WithPee(true),
             true,
             1},
        Case{"TheComputersSeatDoesNot", {kAvailable, kJoker}, WithPee(true), false, 0},
        Case{"NorThePlayersSeatAgainstSingleJunk", {kAvailable, kJoker}, WithPee(false), true, 0},
        Case{"ASpaceWithABrightBeatsABrightInHand",
             {C(1, TYPE::GWANG, 0, GUIDE::AVAILABLE), C(8, TYPE::PEE_A, 1, GUIDE::AVAILABLE, false, true)},
             Opponent{},
             false,
             1},
        Case{"ABrightBeatsDoubleJunk",
             {C(11, TYPE::PEE_DOUBLE, 2, GUIDE::AVAILABLE), C(3, TYPE::GWANG, 0, GUIDE::AVAILABLE)},
             Opponent{},
             false,
             1},
        Case{"DoubleJunkBeatsSingleJunk",
             {kAvailable, C(11, TYPE::PEE_DOUBLE, 2, GUIDE::AVAILABLE)},
             Opponent{},
             false,
             1},
        Case{"AnAvailableCardBeatsAFixedCapture",
             {C(5, TYPE::DDEE, 0, GUIDE::FIXED_AVAILABLE), kAvailable},
             Opponent{},
             false,
             1},
        Case{"AgainstJunkADangerousCardBeatsAFixedCapture",
             {C(5, TYPE::DDEE, 0, GUIDE::FIXED_AVAILABLE), kJoker},
             WithPee(false),
             false,
             1},
        Case{"WithoutJunkTheFixedCaptureGoes",
             {C(5, TYPE::DDEE, 0, GUIDE::FIXED_AVAILABLE), kJoker},
             Opponent{},
             false,
             0},
        Case{"APlaceholderBeforeTheFirstGettable",
             {C(6, TYPE::MUNG, 0, GUIDE::BOMB), kPlaceholder},
             Opponent{},
             false,
             1},
        Case{"ElseTheFirstGettable",
             {C(2, TYPE::MUNG, 0, GUIDE::NONE), C(6, TYPE::MUNG, 0, GUIDE::BOMB)},
             Opponent{},
             false,
             1},
        Case{"NothingGettableAFixedCardFirst",
             {C(3, TYPE::MUNG, 0, GUIDE::SHAKE), C(9, TYPE::DDEE, 0, GUIDE::FIXED)},
             Opponent{},
             false,
             1},
        Case{"ThenAJoker", {C(3, TYPE::MUNG, 0, GUIDE::NONE), kJoker}, Opponent{}, false, 1},
        Case{"ThenAPlaceholder", {C(3, TYPE::MUNG, 0, GUIDE::NONE), kPlaceholder}, Opponent{}, false, 1},
        Case{"AnAnimalThatShakesBeforeAnyOtherAnimal",
             {C(3, TYPE::MUNG, 0, GUIDE::NONE), C(5, TYPE::MUNG, 0, GUIDE::SHAKE)},
             Opponent{},
             false,
             1},
        Case{"AnAnimalWorthJunkIsNoCheapAnimal",
             {C(9, TYPE::MUNG, 2, GUIDE::SHAKE), C(5, TYPE::MUNG, 0, GUIDE::NONE)},
             Opponent{},
             false,
             1},
        Case{"AnimalsScoredGiveARibbonFirst",
             {C(3, TYPE::MUNG, 0, GUIDE::SHAKE), C(5, TYPE::DDEE, 0, GUIDE::NONE)},
             [] {
                 // Only the animals are scored here. The shaking animal of month 3 would be the
                 // cheap card otherwise, as an earlier row shows, so answer 1 proves that this
                 // flag alone turns the choice to the ribbon.
                 Opponent o;
                 o.scoresMung = true;
                 return o;
             }(),
             false,
             1},
        Case{"AnAnimalOfAShakenMonthIsKept",
             {C(3, TYPE::MUNG, 0, GUIDE::NONE), C(5, TYPE::MUNG, 0, GUIDE::NONE)},
             [] {
                 // The two animals differ only in month. Listing month 3 as shaken rules out index
                 // 0 and leaves month 5 at index 1.
                 Opponent o;
                 o.shakedNumbers = {3};
                 return o;
             }(),
             false,
             1},
        Case{"EverythingScoredSingleJunkOfAnUnshakenMonth",
             {C(4, TYPE::PEE_DOUBLE, 2, GUIDE::NONE), C(5, TYPE::DDEE, 0, GUIDE::NONE),
              C(3, TYPE::PEE_A, 1, GUIDE::NONE)},
             ScoringAll({5}),
             false,
             2},
        Case{"ThenAnyCardOfAnUnshakenMonth",
             {C(1, TYPE::GWANG, 0, GUIDE::NONE), C(2, TYPE::GWANG, 0, GUIDE::NONE)},
             ScoringAll({1}),
             false,
             1},
        Case{"ElseTheFirstCard",
             {C(1, TYPE::GWANG, 0, GUIDE::NONE), C(2, TYPE::DDEE, 0, GUIDE::NONE)},
             ScoringAll({1, 2}),
             false,
             0},
        Case{"AnEmptyHandGivesNone", {}, WithGo(), true, -1}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace Moonfield
