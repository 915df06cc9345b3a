/*
 * Checks how a Calculator turns the cards of a pile into named results, and when it announces
 * them. SetUp listens to the two static events and stores what it hears in `changed` and `added`;
 * the tests hand out cards and read those lists. A scorer also re-scores when the opponent's
 * results change, so one card can bring announcements from both sides, which ChangedOf and AddedOf
 * separate. Tests interested in one step call Forget after preparing the piles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CalculatorDeck.h"
#include "game/scoring/CalculatorText.h"
#include "game/scoring/CombiInfoExtension.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

class CalculatorTest : public game_testing::ScoringTest {
protected:
    // One announcement of a changed result list. The names are copied out during the event, and
    // card is null when the change did not come from an added card.
    struct Changed {
        Calculator* calculator;
        std::vector<std::string> names;
        Card* card;
    };
    struct Added {
        Calculator* calculator;
        std::string name;
    };

    void SetUp() override {
        // The decks come first, so the scorers' own handlers are registered ahead of these
        // listeners. An opponent's re-score set off by an announcement is therefore stored before
        // the announcement that caused it.
        BuildDecks();
        Calculator::onChangedCombiInfos.Add([this](Calculator* c, const CombiInfoList& infos, Card* card) {
            std::vector<std::string> names;
            for (const CombiInfoPtr& info : infos) names.push_back(info->name());
            changed.push_back({c, names, card});
        });
        Calculator::onAddNewCombi.Add([this](Calculator* c, CombiInfoPtr info) {
            added.push_back({c, info->name()});
        });
    }
    // Drops what the preparation announced, so that the sizes checked afterwards count the next
    // step alone.
    void Forget() {
        changed.clear();
        added.clear();
    }
    Calculator* Of(UserDeck* deck, Card::TYPE type) { return deck->GetCalculator(type); }
    // The announcements of one scorer. A scorer's handler runs before the test's listener, so the
    // opponent's re-score is heard first.
    std::vector<Changed> ChangedOf(Calculator* calculator) const {
        std::vector<Changed> found;
        for (const Changed& c : changed)
            if (c.calculator == calculator) found.push_back(c);
        return found;
    }
    std::vector<std::string> AddedOf(Calculator* calculator) const {
        std::vector<std::string> found;
        for (const Added& a : added)
            if (a.calculator == calculator) found.push_back(a.name);
        return found;
    }

    std::vector<Changed> changed;
    std::vector<Added> added;
};

// A count rule answers from the first card on, with 0 points below its threshold. Its name is
// therefore new here, although the score does not move.
TEST_F(CalculatorTest, FirstCardAnnouncesTheCountOnceWithTheCard) {
    Card* bird = Give(player(), {201}).front();
    Calculator* animals = Of(player(), Card::TYPE::MUNG);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].calculator, animals);
    EXPECT_EQ(changed[0].names, (std::vector<std::string>{"멍"}));
    EXPECT_EQ(changed[0].card, bird);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].name, "멍");
    EXPECT_EQ(animals->score(), 0);
}

TEST_F(CalculatorTest, AChangeOfNoResultRaisesNothing) {
    Give(player(), {100});
    Give(player(), {300});
    EXPECT_TRUE(changed.empty()) << "one and two brights: no rule answers, before or after";
    EXPECT_TRUE(added.empty());
}

// The third bright makes a result for the player and, at the same moment, a penalty for an
// opponent without brights. The fourth replaces the result under another name, and the opponent's
// penalty, being equal to the one held, is not announced again.
TEST_F(CalculatorTest, NewRuleNamesAreAnnouncedDuringTheEvaluation) {
    Give(player(), {100, 300});
    Forget();
    Give(player(), {800});
    Calculator* brights = Of(player(), Card::TYPE::GWANG);
    Calculator* enemyBrights = Of(enemy(), Card::TYPE::GWANG);
    EXPECT_EQ(AddedOf(brights), std::vector<std::string>{"삼광"});
    EXPECT_EQ(ChangedOf(brights).size(), 1u);
    EXPECT_EQ(brights->score(), 3);
    EXPECT_EQ(AddedOf(enemyBrights), std::vector<std::string>{"광박"}) << "the opponent has no bright";
    EXPECT_EQ(ChangedOf(enemyBrights).size(), 1u);
    EXPECT_EQ(changed.size(), 2u);
    Forget();
    Give(player(), {1100});
    EXPECT_EQ(AddedOf(brights), std::vector<std::string>{"사광"})
        << "the group's result now has another name";
    EXPECT_EQ(brights->GetCombiInfo("삼광"), nullptr);
    EXPECT_TRUE(ChangedOf(enemyBrights).empty()) << "the penalty stands as it was";
}

// The count result is not dropped with its last card but rebuilt with 0 cards. Its name stays held
// throughout, which is why onAddNewCombi is silent.
TEST_F(CalculatorTest, RemovingTheOnlyCardRebuildsTheCountWithNoCard) {
    Card* bird = Give(player(), {201}).front();
    Forget();
    CardGroup* animals = player()->GetGroup(Card::TYPE::MUNG);
    animals->UnsetCard(bird, nullptr);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].card, nullptr);
    auto* count =
        dynamic_cast<const CombiCountInfo*>(Of(player(), Card::TYPE::MUNG)->GetCombiInfo("멍").get());
    ASSERT_TRUE(count);
    EXPECT_EQ(count->cardCount(), 0);
    EXPECT_TRUE(added.empty()) << "the name was held already";
}

TEST_F(CalculatorTest, OpponentsPenaltyFollowsThePlayersJunkScore) {
    Give(enemy(), Junk(5, 12));
    Give(player(), Junk(9));
    Forget();
    // The tenth junk card is the first to score, 10 - 9 = 1 point. That makes the opponent's five
    // cards a penalty, since a pile of 1 to 7 is penalised once the other side scores.
    Card* tenth = Give(player(), {1103}).front();
    Calculator* playerJunk = Of(player(), Card::TYPE::PEE_A);
    Calculator* enemyJunk = Of(enemy(), Card::TYPE::PEE_A);
    ASSERT_EQ(changed.size(), 2u) << "each side once";
    ASSERT_EQ(ChangedOf(playerJunk).size(), 1u);
    EXPECT_EQ(ChangedOf(playerJunk)[0].card, tenth);
    ASSERT_EQ(ChangedOf(enemyJunk).size(), 1u);
    // The opponent received no card, so its announcement carries none.
    EXPECT_EQ(ChangedOf(enemyJunk)[0].card, nullptr);
    EXPECT_EQ(ChangedOf(enemyJunk)[0].names, (std::vector<std::string>{"피", "피박"}));
    EXPECT_TRUE(AddedOf(playerJunk).empty());
    EXPECT_EQ(AddedOf(enemyJunk), std::vector<std::string>{"피박"});
    EXPECT_EQ(enemyJunk->bakMultiplier(), 2);
    EXPECT_EQ(enemy()->bakMultiplier(), 2);
    EXPECT_EQ(player()->scoreValue(), 1) << "the pile's score follows its scorers";
}

// The penalty rests on the player's junk points. Once these are cleared the opponent's scorer must
// look again and let the penalty go, or a stale multiplier would remain.
TEST_F(CalculatorTest, ClearAnnouncesTheEmptyListAndTheOpponentReScores) {
    Give(enemy(), Junk(5, 12));
    Give(player(), Junk(10));
    Calculator* playerJunk = Of(player(), Card::TYPE::PEE_A);
    ASSERT_TRUE(enemy()->GetCombiInfo("피박"));
    Forget();
    playerJunk->ClearCombies();
    ASSERT_EQ(changed.size(), 2u);
    ASSERT_EQ(ChangedOf(playerJunk).size(), 1u);
    EXPECT_TRUE(ChangedOf(playerJunk)[0].names.empty());
    EXPECT_EQ(ChangedOf(playerJunk)[0].card, nullptr);
    EXPECT_EQ(ChangedOf(Of(enemy(), Card::TYPE::PEE_A)).size(), 1u);
    EXPECT_FALSE(enemy()->GetCombiInfo("피박"));
}

// Two birds give a warning, and the third replaces it with the made set. Only one new name is
// heard, because the count was already held. The 5 points are the set's alone: three animals are
// below the count's threshold.
TEST_F(CalculatorTest, SetWarningAndItsMadeResultAreBothAnnounced) {
    Give(player(), {201, 401});
    EXPECT_TRUE(Of(player(), Card::TYPE::MUNG)->GetCombiInfo("고도리 대기"));
    Forget();
    Give(player(), {801});
    Calculator* animals = Of(player(), Card::TYPE::MUNG);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].name, "고도리");
    EXPECT_EQ(animals->score(), 5);
    EXPECT_FALSE(animals->GetCombiInfo("고도리 대기"));
}

TEST_F(CalculatorTest, DestroyedScorerLeavesTheEvents) {
    Calculator* animals = Of(player(), Card::TYPE::MUNG);
    // Destroyed at once and not at the end of a frame, so the next card is given when the scorer
    // is already gone. A handler left behind in the static events would be called on a dead
    // object.
    engine.DestroyImmediate(animals);
    Give(player(), {201});
    for (const Changed& c : changed) EXPECT_NE(c.calculator, animals);
}

// The row is a dash, the points and the names in brackets. Eleven junk give 11 - 9 = 2 points
// without a name; a penalty alone has a name but no points, so the space on each side of the
// missing figure remains.
TEST_F(CalculatorTest, DescriptionRow) {
    Calculator* brights = Of(player(), Card::TYPE::GWANG);
    Calculator* junk = Of(player(), Card::TYPE::PEE_A);
    EXPECT_EQ(CalculatorText::GetDescription(brights), "");
    Give(player(), {100, 300, 800});
    EXPECT_EQ(CalculatorText::GetDescription(brights), "- 3점 (삼광)");
    Give(player(), Junk(11));
    EXPECT_EQ(CalculatorText::GetDescription(junk), "- 2점") << "count results are not named";

    Give(enemy(), Junk(2, 11));
    Calculator* enemyJunk = Of(enemy(), Card::TYPE::PEE_A);
    EXPECT_EQ(CalculatorText::GetDescription(enemyJunk), "-  (피박)") << "no points: two spaces";

    auto* label = engine::Entity::Create("Text")->AddComponent<engine::Label>();
    CalculatorText row;
    // The label is assigned before Initialize, which writes the text at once.
    row.m_txtDescription = label;
    row.Initialize(brights);
    EXPECT_EQ(label->text(), "- 3점 (삼광)");
}

// The number shown is the multiplier, 2, and not the remaining count passed after it.
TEST_F(CalculatorTest, PenaltyDescription) {
    CombiBakInfo penalty("피박", 2, 1);
    EXPECT_EQ(CombiInfoExtension::GetDescription(&penalty), "피박(2배)");
    EXPECT_EQ(CombiInfoExtension::GetDescription(nullptr), "");
}

// With no first-round result found, applying changes nothing: the multiplier stays at the neutral
// 1 and the list of results stays empty.
TEST_F(CalculatorTest, DeckScorerCountsTheFirstRoundOnlyWhenApplied) {
    CalculatorDeck* deckScorer = player()->calcDeck();
    ASSERT_TRUE(deckScorer);
    EXPECT_FALSE(deckScorer->ApplyRoundCombiInfo()) << "nothing found yet";
    EXPECT_EQ(deckScorer->bakMultiplier(), 1);
    EXPECT_FALSE(deckScorer->OnStartRound(nullptr));
    EXPECT_TRUE(deckScorer->combiInfos().empty());
}

}  // namespace
