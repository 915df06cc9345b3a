#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/scoring/CombiCards.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/PileTally.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

// Every card of the shipped deck and the bonus cards.
const std::vector<int> ALL_IDS = {
    100, 102, 103,  104,  201,  202,  203,  204,  300,  302,  303,  304,  401,  402,  403,  404,  501,
    502, 503, 504,  601,  602,  603,  604,  701,  702,  703,  704,  800,  801,  803,  804,  901,  902,
    903, 904, 1001, 1002, 1003, 1004, 1100, 1103, 1104, 1105, 1200, 1201, 1202, 1205, 1503, 1504, 1505};

// Every rule that judges a group's cards.
const char* const RULES[] = {"광",     "오광", "사광", "비삼광", "삼광", "멍",   "띠",  "피",
                             "고도리", "홍단", "청단", "초단",   "피박", "광박", "멍박"};

class PileTallyTest : public game_testing::ScoringTest {
protected:
    void SetUp() override { BuildDecks(); }

    // A description of a result good enough to tell two apart: kind, name, points, own figures, cards.
    static std::string Describe(const CombiInfoPtr& info) {
        if (!info) return "none";
        std::string text = info->name() + " " + std::to_string(info->score());
        if (auto* count = dynamic_cast<const CombiCountInfo*>(info.get()))
            text += " count " + std::to_string(count->cardCount()) + " remain " +
                    std::to_string(count->remainCount());
        if (auto* bak = dynamic_cast<const CombiBakInfo*>(info.get()))
            text += " bak x" + std::to_string(bak->bakMultiplier()) + " remain " +
                    std::to_string(bak->remainCount());
        text += " cards";
        for (int id : info->cardIDs()) text += " " + std::to_string(id);
        return text;
    }
};

TEST_F(PileTallyTest, CountsTheFiguresOfAPile) {
    const std::vector<Card*> pile = Cards({1200, 1201, 1503, 103, 1105});
    PileTally tally;
    tally.Count(&pile);
    EXPECT_EQ(tally.cardCount, 5);
    int junk = 0;
    for (Card* card : pile) junk += card->peeScore();
    EXPECT_GT(junk, 0);
    EXPECT_EQ(tally.junkValue, junk);
    EXPECT_EQ(tally.MonthCount(12), 2);
    EXPECT_EQ(tally.MonthCount(15), 1);
    EXPECT_EQ(tally.MonthCount(3), 0);
    for (int id : {1200, 1201, 1503, 103, 1105}) EXPECT_TRUE(tally.HasID(id)) << id;
    for (int id : {1202, 104, 1504, -1, 9999}) EXPECT_FALSE(tally.HasID(id)) << id;
    const std::uint64_t first = tally.version;
    tally.Count(nullptr);
    EXPECT_NE(tally.version, first);
    EXPECT_EQ(tally.cardCount, 0);
    EXPECT_FALSE(tally.HasID(1200));
}

// Random piles from a seeded source, against random opponent piles: every rule says the same from the
// counted figures as from the card list, also when the same version of a pile is judged again.
TEST_F(PileTallyTest, FiguresJudgeLikeTheCardListOverRandomPiles) {
    ASSERT_TRUE(table);
    std::vector<Card*> pool;
    for (int id : ALL_IDS) {
        Card* card = MakeCard(id);
        ASSERT_NE(card, nullptr) << id;
        pool.push_back(card);
    }
    std::mt19937 random(20240611u);
    for (int round = 0; round < 40; ++round) {
        // A fresh opponent pile of up to 14 cards, in its groups.
        player()->ClearCards();
        for (Calculator* calculator : player()->calculators()) calculator->ClearCombies();
        std::shuffle(pool.begin(), pool.end(), random);
        const std::size_t enemyCount = random() % 15;
        std::vector<int> enemyIDs;
        for (std::size_t i = 0; i < enemyCount; ++i) enemyIDs.push_back(pool[i]->ID());
        Give(player(), enemyIDs);
        for (int pileNo = 0; pileNo < 10; ++pileNo) {
            std::shuffle(pool.begin(), pool.end(), random);
            const std::vector<Card*> pile(pool.begin(), pool.begin() + random() % 27);
            PileTally tally;
            tally.Count(&pile);
            for (UserDeck* enemyDeck : {player(), static_cast<UserDeck*>(nullptr)})
                for (const char* name : RULES) {
                    CombinationPtr rule = table->Get(name);
                    ASSERT_TRUE(rule) << name;
                    const std::string byList = Describe(rule->GetCombiInfo(&pile, enemyDeck));
                    EXPECT_EQ(Describe(rule->Evaluate(tally, enemyDeck)), byList) << name;
                    EXPECT_EQ(Describe(rule->Evaluate(tally, enemyDeck)), byList) << name << ", again";
                    EXPECT_EQ(Describe(rule->Info()), byList) << name << ", its last result";
                }
        }
    }
}

// Sets the mask cannot hold as one (an ID twice, an ID outside it) are judged ID by ID, like the list.
TEST_F(PileTallyTest, UnusualCardSetsJudgeLikeTheCardList) {
    ASSERT_TRUE(table);
    std::vector<Card*> held;
    for (int id : {401, 801, 201, 102})
        if (Card* card = MakeCard(id)) held.push_back(card);
    ASSERT_EQ(held.size(), 4u);
    const std::vector<std::vector<int>> sets = {{201, 201, 401}, {201, 401, 9999}, {801, 401, 201, 102}};
    for (const std::vector<int>& set : sets)
        for (std::size_t count = 0; count <= held.size(); ++count) {
            const std::vector<Card*> pile(held.begin(), held.begin() + static_cast<long>(count));
            PileTally tally;
            tally.Count(&pile);
            CombiCards rule("set", 3, set, nullptr);
            ASSERT_TRUE(rule.BindCheck("CheckCards"));
            rule.GetCombiInfo(&pile, nullptr);
            const bool made = rule.isMade();
            const bool warning = rule.isWarning();
            rule.Evaluate(tally, nullptr);
            EXPECT_EQ(rule.isMade(), made) << set.size() << " ids, " << count << " cards";
            EXPECT_EQ(rule.isWarning(), warning) << set.size() << " ids, " << count << " cards";
        }
}

}  // namespace
