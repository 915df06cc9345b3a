// The computer's rules as plain answers over captured piles: when it stops, and which kind it gives the
// double-use card.
#include "game/ai/AIPlayManager.h"
#include "tests/game/scoring/ScoringFixture.h"

namespace game_testing {
namespace {

using Moonfield::AIPlayManager;
using TYPE = Moonfield::Card::TYPE;

// Both tests need the player's and the opponent's decks in place, so the constructor builds them;
// gtest makes a new fixture for each test.
class AIPlayManagerRulesTest : public ScoringTest {
protected:
    AIPlayManagerRulesTest() { BuildDecks(); }
};

// The rows sit on both sides of the limit: 12 junk score 1 + 2 = 3 and play goes on, 13 score 4
// and it stops.
TEST_F(AIPlayManagerRulesTest, StopsOnceThePlayersScoreReachesFour) {
    struct Case {
        int junk;  // ten junk score one point, each further one more
        int score;
        bool stop;
    };
    for (const Case& c : {Case{0, 0, false}, Case{12, 3, false}, Case{13, 4, true}, Case{16, 7, true}}) {
        // Emptied first, or the junk of the earlier rows would add to this one's score.
        player()->InitDeck();
        Give(player(), Junk(c.junk));
        // Checks the pile's score before the rule, so a change in scoring is not mistaken for a
        // change in when the computer stops.
        ASSERT_EQ(player()->totalScore(), c.score) << c.junk;
        EXPECT_EQ(AIPlayManager::ChoiceStop(player()), c.stop) << c.score;
    }
    // Without a deck there is no score to fear, so the answer is to go on.
    EXPECT_FALSE(AIPlayManager::ChoiceStop(nullptr));
}

// The call receives only the player's deck, yet the rows with cards in theirs show that the
// opponent's pile sways the answer too.
TEST_F(AIPlayManagerRulesTest, DoubleUseCardTakesTheKindThatSavesMostOrIsFarthestFromDone) {
    const std::vector<int> ANIMALS = {201, 401, 501, 601, 701};
    struct Case {
        const char* what;
        std::vector<int> mine, theirs;
        TYPE kind;
    };
    auto junk = [](int count, int from) { return Junk(count, from); };
    // Takes the first list by value, so the lists passed in stay unchanged for later rows.
    auto with = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Junk is done at ten cards and animals at five. Nine junk and one animal leave junk 1 short
    // and animals 4 short, so the card goes to the animals; two junk and three animals leave 8
    // against 2, so it goes to junk. With nothing counted or both done it stays double junk.
    const Case cases[] = {
        // A rule counts once its group holds a card.
        {"nothing counted yet", {}, {}, TYPE::PEE_DOUBLE},
        {"junk counted only", junk(3, 10), {}, TYPE::PEE_A},
        {"animals farther from done than junk", with(junk(9, 10), {801}), {}, TYPE::MUNG},
        {"junk farther from done than animals", with(junk(2, 10), {801, 1001, 1201}), {}, TYPE::PEE_A},
        {"junk done, animals not", with(junk(10, 10), {801}), {}, TYPE::MUNG},
        {"both done", with(junk(10, 10), ANIMALS), {}, TYPE::PEE_DOUBLE},
        {"junk penalty in sight", junk(3, 10), junk(10, 0), TYPE::PEE_A},
        {"animal penalty in sight", junk(8, 10), ANIMALS, TYPE::MUNG},
        {"both penalties, the animal one nearer to escape", junk(5, 10), with(junk(10, 0), ANIMALS),
         TYPE::MUNG},
        {"both penalties, the junk one as near", junk(7, 10), with(junk(10, 0), ANIMALS), TYPE::PEE_A},
    };
    for (const Case& c : cases) {
        // Both piles are emptied for each row, since cards left in either one could change the
        // answer.
        player()->InitDeck();
        enemy()->InitDeck();
        Give(player(), c.mine);
        Give(enemy(), c.theirs);
        EXPECT_EQ(AIPlayManager::ChoiceCardType(*player()), c.kind) << c.what;
    }
}

}  // namespace
}  // namespace game_testing
