/*
 * Checks the scoring rules one by one, apart from the scorers that use them. The first tests load
 * the shipped rule table and deck layout and make sure that damaged or out-of-range versions are
 * refused with a log line. The others take rules from the table by name, pass a card list and,
 * where the rule looks at it, the opponent's deck to GetCombiInfo, and compare the answer. The
 * last two tests cover equality of the answers, by which a change of result can be told from a
 * repeat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/scoring/CombiBak.h"
#include "game/scoring/CombiCards.h"
#include "game/scoring/CombiCount.h"
#include "game/scoring/CombiGroup.h"
#include "game/scoring/CombiGwang.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

class CombinationTest : public game_testing::ScoringTest {};

// Null both for an empty answer and for an answer of another kind, so one check of the returned
// pointer covers the two.
const CombiCountInfo* AsCount(const CombiInfoPtr& info) {
    return dynamic_cast<const CombiCountInfo*>(info.get());
}

TEST_F(CombinationTest, ShippedTableLoadsEveryRuleWithItsKind) {
    ASSERT_TRUE(table);
    ASSERT_TRUE(layout);
    for (const char* name : {"피", "멍", "띠"}) EXPECT_TRUE(table->Get<CombiCount>(name)) << name;
    for (const char* name : {"피박", "멍박", "광박"}) EXPECT_TRUE(table->Get<CombiBak>(name)) << name;
    for (const char* name : {"고도리", "홍단", "청단", "초단"}) {
        auto set = table->Get<CombiCards>(name);
        ASSERT_TRUE(set) << name;
        EXPECT_EQ(set->checkIDs().size(), 3u);
    }
    auto brights = table->Get<CombiGroup>("광");
    ASSERT_TRUE(brights);
    // The group takes its first answer, so the order is part of the rules. The cards 100, 300 and
    // 1200 satisfy both 비삼광 and 삼광; were 삼광 listed first, the hand would get 3 points instead of
    // 2.
    std::vector<std::string> order;
    for (const CombinationPtr& rule : brights->checkers()) order.push_back(rule->name());
    EXPECT_EQ(order, (std::vector<std::string>{"오광", "사광", "비삼광", "삼광"}));
    ASSERT_EQ(layout->m_lstGroups.size(), 4u);
    // The fourth group gathers three card types in one pile; the layout test below removes one of
    // them and expects a refusal.
    EXPECT_EQ(layout->m_lstGroups[3].m_lstCardType.size(), 3u);
    // Each side needs a first-round rule of its own, so the two must be different objects and not
    // one shared rule.
    ASSERT_TRUE(layout->m_playerRound && layout->m_enemyRound);
    EXPECT_NE(layout->m_playerRound, layout->m_enemyRound);
    EXPECT_EQ(layout->m_playerRound->score(), 10);
}

TEST_F(CombinationTest, BrokenTablesAreRefusedWithALogLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each text has one defect, and the second column is a piece of the log line that must name
    // it. The check in the second row is a known bright check asked of a count rule, and the last
    // row holds a proper rule under the wrong key, which reads as a table without rules.
    const Case cases[] = {
        {R"({"m_lstCombinations": [{"m_szName": "a", "m_szKind": "CombiNothing"}]})", "unknown kind"},
        {R"({"m_lstCombinations": [{"m_szName": "a", "m_szKind": "CombiCount", "m_szCheck": "CheckGwang",
             "m_iCardCount": 5}]})",
         "no check"},
        {R"({"m_lstCombinations": [{"m_szName": "g", "m_szKind": "CombiGroup", "m_lstCheckers": ["g"]}]})",
         "contains itself"},
        {R"({"m_lstCombinations": [{"m_szName": "b", "m_szKind": "CombiBak", "m_szCheck": "CheckBak",
             "m_lstEnemyCombination": ["x"]}]})",
         "unknown rule"},
        {R"({"m_lstCombinations": [{"m_szName": "a", "m_szKind": "CombiWarning"},
             {"m_szName": "a", "m_szKind": "CombiWarning"}]})",
         "twice"},
        {R"({"m_lstCombinations": [)", "malformed"},
        {R"({"m_lstCombinations": []})", "holds no rule"},
        {R"({"m_lstRules": [{"m_szName": "a", "m_szKind": "CombiWarning"}]})", "holds no rule"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a message left by an earlier row cannot satisfy this one.
        log.Clear();
        EXPECT_FALSE(CombinationTable::Parse(c.text, "test")) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// The shipped rules and layout with one value changed: each is refused, naming the file and the rule.
TEST_F(CombinationTest, RuleValuesOutOfRangeAreRefused) {
    using Json = nlohmann::ordered_json;
    static constexpr int lowest = std::numeric_limits<int>::min();
    static constexpr int largest = std::numeric_limits<int>::max();
    const std::string rules = engine::Resources::LoadText(CombinationTable::RULE_TABLE).value();
    const std::string deckLayout = engine::Resources::LoadText(UserDeckLayout::LAYOUT_TABLE).value();
    // Returns a reference into the table, so an edit changes the text that is parsed later. For a
    // name not found it returns the whole table: the edit would then only add a stray key and
    // leave the rules as shipped.
    auto rule = [](Json& table, const std::string& name) -> Json& {
        for (Json& entry : table["m_lstCombinations"])
            if (entry["m_szName"] == name) return entry;
        return table;
    };
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
    };
    // The numeric rows try values at or beyond both ends of the range. Card ids are month x 100 +
    // kind, so 2 is a card of month 0, and 709 is month 7 with a kind that does not exist.
    const Case ruleCases[] = {
        {"a junk threshold of the lowest int", [&](Json& t) { rule(t, "피")["m_iCardCount"] = lowest; }},
        {"a card threshold of 0", [&](Json& t) { rule(t, "멍")["m_iCardCount"] = 0; }},
        {"a card threshold of the largest int", [&](Json& t) { rule(t, "띠")["m_iCardCount"] = largest; }},
        {"negative points", [&](Json& t) { rule(t, "오광")["m_iScore"] = lowest; }},
        {"points of the largest int", [&](Json& t) { rule(t, "고도리")["m_iScore"] = largest; }},
        {"a multiplier of 0", [&](Json& t) { rule(t, "피박")["m_iBakMultiplier"] = 0; }},
        {"a multiplier of the largest int", [&](Json& t) { rule(t, "광박")["m_iBakMultiplier"] = largest; }},
        {"a checked card of month 0", [&](Json& t) { rule(t, "홍단")["m_lstCheckIDs"][0] = 2; }},
        {"a checked card of the lowest int", [&](Json& t) { rule(t, "청단")["m_lstCheckIDs"][1] = lowest; }},
        {"a checked card of no kind", [&](Json& t) { rule(t, "초단")["m_lstCheckIDs"][2] = 709; }},
    };
    for (const Case& c : ruleCases) {
        // Parsed afresh for each row, so exactly one edit separates the text from the shipped one
        // and the refusal can come from nothing else.
        Json edited = Json::parse(rules);
        c.edit(edited);
        log.Clear();
        EXPECT_FALSE(CombinationTable::Parse(edited.dump(), "rules-under-test.json")) << c.name;
        EXPECT_TRUE(log.Contains("'rules-under-test.json'", engine::LogLevel::Error)) << c.name;
    }
    // Layouts name rules of a table, so the shipped table must have loaded. Otherwise the refusals
    // below would say nothing about the layout.
    ASSERT_TRUE(table);
    const Case layoutCases[] = {
        {"a kind in no group",
         [](Json& t) {
             t["m_lstGroups"][3]["m_lstCardType"] = {"PEE_A", "PEE_B"};
         }},
        {"a kind in two groups", [](Json& t) { t["m_lstGroups"][0]["m_lstCardType"].push_back("MUNG"); }},
        {"no groups", [](Json& t) { t["m_lstGroups"] = Json::array(); }},
        {"no first-round rule for the player", [](Json& t) { t.erase("m_szPlayerRound"); }},
        {"an empty first-round rule for the computer", [](Json& t) { t["m_szEnemyRound"] = ""; }},
    };
    for (const Case& c : layoutCases) {
        Json edited = Json::parse(deckLayout);
        c.edit(edited);
        log.Clear();
        EXPECT_FALSE(UserDeckLayout::Parse(*table, edited.dump(), "layout-under-test.json")) << c.name;
        EXPECT_TRUE(log.Contains("'layout-under-test.json'", engine::LogLevel::Error)) << c.name;
    }
}

// A count scores 1 point at its threshold and 1 more for each further one. With a threshold of 10,
// 12 junk give 12 - 10 + 1 = 3; with 5, seven animals also give 3. Below it the score is 0 and the
// remaining count is the distance, 10 - 7 = 3; above it the remaining count stays 0.
TEST_F(CombinationTest, CountRulesAtBelowAndAboveTheirThresholds) {
    struct Case {
        const char* rule;
        std::vector<int> ids;
        int score;
        int remain;
    };
    const std::vector<Case> cases = {
        {"피", game_testing::ScoringTest::Junk(7), 0, 3},
        {"피", game_testing::ScoringTest::Junk(10), 1, 0},
        {"피", game_testing::ScoringTest::Junk(12), 3, 0},
        // by junk value: two doubles and six plain junk are 10 points from 8 cards
        {"피", {1105, 1205, 103, 104, 203, 204, 303, 304}, 1, 0},
        {"멍", {201, 401, 801, 1001}, 0, 1},
        {"멍", {201, 401, 801, 1001, 501}, 1, 0},
        {"멍", {201, 401, 801, 1001, 501, 601, 701}, 3, 0},
        {"띠", {102, 202, 302, 402, 502, 602}, 2, 0},
    };
    for (const Case& c : cases) {
        std::vector<Card*> cards;
        for (int id : c.ids) cards.push_back(MakeCard(id));
        CombiInfoPtr info = table->Get(c.rule)->GetCombiInfo(&cards, nullptr);
        ASSERT_TRUE(AsCount(info)) << c.rule << " always answers with a count";
        EXPECT_EQ(info->score(), c.score) << c.rule << " " << c.ids.size();
        EXPECT_EQ(AsCount(info)->remainCount(), c.remain) << c.rule << " " << c.ids.size();
        // The card count is the number of cards and not their junk value: the pile with two
        // doubles is worth 2 x 2 + 6 = 10 but counts 8 cards.
        EXPECT_EQ(AsCount(info)->cardCount(), static_cast<int>(c.ids.size()));
        EXPECT_EQ(info->cardIDs(), c.ids);
    }
}

// One rule scores both seats' piles in turn: each answer describes the list it was given, whatever the
// rule answered before.
TEST_F(CombinationTest, RulesAnswerEachListWithItsOwnCardsWhenAskedInTurn) {
    auto junk = table->Get<CombiCount>("피");
    ASSERT_TRUE(junk);
    const std::vector<Card*> mine = Cards({103, 104, 203, 204, 303, 304, 403, 404, 503, 504});
    const std::vector<Card*> theirs = Cards({603, 604, 703, 704, 803, 804, 903, 904, 1003, 1004});
    std::vector<Card*> more = mine;
    more.push_back(MakeCard(1103));
    const std::vector<Card*> reordered(mine.rbegin(), mine.rend());
    // The first list comes back after another pile, after a longer list and finally in reverse
    // order. A rule that returned a remembered answer, or recognised a list only by its size,
    // would fail on one of these turns.
    const std::vector<const std::vector<Card*>*> turns = {&mine, &theirs, &mine, &more, &mine, &reordered};
    for (std::size_t turn = 0; turn < turns.size(); ++turn) {
        const std::vector<Card*>& cards = *turns[turn];
        CombiInfoPtr info = junk->GetCombiInfo(&cards, nullptr);
        ASSERT_TRUE(AsCount(info) && info->cards()) << "turn " << turn;
        EXPECT_EQ(CombiInfo::LiveCards(*info->cards()), cards) << "turn " << turn;
        // Ten plain junk give 1 point and eleven give 2, so the score is the size less 9.
        EXPECT_EQ(info->score(), static_cast<int>(cards.size()) - 9) << "turn " << turn;
    }

    // The junk penalty's remaining count follows the pile it was asked about.
    BuildDecks();
    // Ten junk give the opponent a point, without which the penalty would not answer at all.
    Give(enemy(), Junk(10));
    auto penalty = table->Get<CombiBak>("피박");
    ASSERT_TRUE(penalty);
    // The size of 1 is asked twice with 5 between, so a figure kept from the previous pile would
    // show. The minimum is 8, which makes the remaining counts 7, 3, 7 and 1.
    for (int held : {1, 5, 1, 7}) {
        const std::vector<Card*> pile(mine.begin(), mine.begin() + held);
        CombiInfoPtr info = penalty->GetCombiInfo(&pile, enemy());
        const auto* bak = dynamic_cast<const CombiBakInfo*>(info.get());
        ASSERT_TRUE(bak) << held;
        EXPECT_EQ(bak->remainCount(), CombiBak::PEE_BAK_MIN_SCORE - held) << held;
    }
}

// The rule is first asked about two animals, which leaves 5 - 2 = 3 to go. Asked without a list it
// answers with 0 cards and 0 points, yet the 3 is still there: the remaining count lives in the
// rule and is not reset by a null list.
TEST_F(CombinationTest, CountWithoutAListScoresNothingAndKeepsTheRemainingCount) {
    auto animals = table->Get<CombiCount>("멍");
    std::vector<Card*> two = Cards({201, 401});
    animals->GetCombiInfo(&two, nullptr);
    CombiInfoPtr info = animals->GetCombiInfo(nullptr, nullptr);
    ASSERT_TRUE(AsCount(info));
    EXPECT_EQ(info->score(), 0);
    EXPECT_EQ(AsCount(info)->cardCount(), 0);
    EXPECT_EQ(AsCount(info)->remainCount(), 3);
    EXPECT_EQ(info->cards(), nullptr);
}

TEST_F(CombinationTest, BrightGroupTakesTheFirstRuleInOrder) {
    struct Case {
        std::vector<int> ids;
        const char* name;  // nullptr: no result
        int score;
    };
    // The rows go from five brights down to none. Two brights, and an empty list, match no rule
    // and give a null answer, not one with 0 points.
    const std::vector<Case> cases = {
        {{100, 300, 800, 1100, 1200}, "오광", 15},
        {{100, 300, 800, 1100}, "사광", 4},
        {{100, 300, 1200}, "비삼광", 2},
        {{100, 300, 800}, "삼광", 3},
        {{100, 1200}, nullptr, 0},
        {{}, nullptr, 0},
    };
    auto brights = table->Get<CombiGroup>("광");
    for (const Case& c : cases) {
        std::vector<Card*> cards;
        for (int id : c.ids) cards.push_back(MakeCard(id));
        CombiInfoPtr info = brights->GetCombiInfo(&cards, nullptr);
        if (!c.name) {
            EXPECT_FALSE(info) << c.ids.size();
            // The group's own score must fall back to 0 after a miss; the row before left it at 3.
            EXPECT_EQ(brights->score(), 0);
            continue;
        }
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->name(), c.name);
        EXPECT_EQ(info->score(), c.score);
        // Info() hands out the very object of the last evaluation, as the pointers are compared
        // here and not the contents.
        EXPECT_EQ(brights->Info(), info);
    }
}

// Asked outside their group, the bright rules want an exact number: five brights satisfy neither
// 사광 nor 삼광. The three with 1200 do pass 삼광, so only the order in the group keeps the two apart. A
// null list makes nothing.
TEST_F(CombinationTest, BrightChecksOnTheirOwn) {
    std::vector<Card*> five = Cards({100, 300, 800, 1100, 1200});
    std::vector<Card*> rainThree = Cards({100, 300, 1200});
    struct Case {
        const char* rule;
        std::vector<Card*>* cards;
        bool made;
    };
    const Case cases[] = {
        {"오광", &five, true},        {"사광", &five, false},     {"삼광", &five, false},
        {"비삼광", &rainThree, true}, {"삼광", &rainThree, true}, {"오광", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table->Get(c.rule)->GetCombiInfo(c.cards, nullptr) != nullptr, c.made) << c.rule;
}

// Counts its evaluations; answers when told to.
class SpyRule : public Combination {
public:
    // The flag fixes for the rule's whole life whether it answers, independent of the cards, so a
    // test controls exactly where a group should stop.
    SpyRule(std::string name, bool answers) : Combination(std::move(name)), m_answers(answers) {}
    // There is no check to look up, so whatever name is given is accepted.
    bool BindCheck(std::string_view) override { return true; }
    int score() const override { return 1; }
    CombiInfoPtr Info() const override {
        return m_answers ? std::make_shared<CombiInfo>(name(), 1, nullptr) : nullptr;
    }
    // Counts before it answers, so that the evaluation of a silent rule is seen as well.
    CombiInfoPtr GetCombiInfo(const CardList*, UserDeck*) override {
        ++calls;
        return Info();
    }
    int calls = 0;

private:
    bool m_answers;
};

// The null entry must be passed over without a call, the silent rule asked once, and nothing after
// the first answer asked at all.
TEST_F(CombinationTest, GroupStopsAtTheFirstAnswerAndSkipsEmptyEntries) {
    auto silent = std::make_shared<SpyRule>("silent", false);
    auto first = std::make_shared<SpyRule>("first", true);
    auto later = std::make_shared<SpyRule>("later", true);
    CombiGroup group("group", {nullptr, silent, first, later});
    CardList none;
    CombiInfoPtr info = group.GetCombiInfo(&none, nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name(), "first");
    EXPECT_EQ(silent->calls, 1);
    EXPECT_EQ(later->calls, 0);
}

// A set rule has three ways to answer. With the whole set it is made and has points; with one card
// missing it warns, as long as the opponent does not hold that card; otherwise it says nothing.
// The same two cards thus change from a warning to silence once 801 is in the opponent's pile.
TEST_F(CombinationTest, SetRuleMadeWarnedOrSilent) {
    BuildDecks();
    auto birds = table->Get<CombiCards>("고도리");
    std::vector<Card*> one = Cards({201});
    std::vector<Card*> two = Cards({201, 401});
    std::vector<Card*> all = Cards({201, 401, 801});

    EXPECT_FALSE(birds->GetCombiInfo(&one, enemy())) << "two missing: neither made nor warned";

    CombiInfoPtr warning = birds->GetCombiInfo(&two, enemy());
    ASSERT_TRUE(warning) << "the third is still free";
    EXPECT_EQ(warning->name(), "고도리 대기");
    EXPECT_EQ(warning->score(), 0);
    EXPECT_EQ(warning->cardIDs(), (std::vector<int>{201, 401, 801})) << "the warning carries the whole set";

    CombiInfoPtr made = birds->GetCombiInfo(&all, enemy());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "고도리");
    EXPECT_EQ(made->score(), 5);

    Give(enemy(), {801});
    EXPECT_FALSE(birds->GetCombiInfo(&two, enemy())) << "the third is in the opponent's pile";
    EXPECT_TRUE(birds->GetCombiInfo(&two, nullptr)) << "without an opponent pile the third counts as free";
}

TEST_F(CombinationTest, ShippedSetsWithTheirPointsAndWarnings) {
    struct Case {
        const char* rule;
        std::vector<int> ids;
        int score;
        const char* warning;
    };
    const Case cases[] = {
        {"고도리", {201, 401, 801}, 5, "고도리 대기"},
        {"홍단", {102, 202, 302}, 3, "홍단 대기"},
        {"청단", {602, 902, 1002}, 3, "청단 대기"},
        {"초단", {402, 502, 702}, 3, "초단 대기"},
    };
    for (const Case& c : cases) {
        std::vector<Card*> all;
        for (int id : c.ids) all.push_back(MakeCard(id));
        CombiInfoPtr made = table->Get(c.rule)->GetCombiInfo(&all, nullptr);
        ASSERT_TRUE(made) << c.rule;
        EXPECT_EQ(made->score(), c.score) << c.rule;
        // Taking one card off leaves two of three, and with no opponent deck given the missing one
        // counts as free, so a warning must follow.
        all.pop_back();
        CombiInfoPtr warned = table->Get(c.rule)->GetCombiInfo(&all, nullptr);
        ASSERT_TRUE(warned) << c.rule;
        EXPECT_EQ(warned->name(), c.warning);
        EXPECT_NE(warned->name(), made->name()) << "an equal name would hide the made announcement";
    }
}

TEST_F(CombinationTest, JunkPenaltyNeedsTheOpponentToScoreOnTheLinkedRule) {
    BuildDecks();
    auto penalty = table->Get<CombiBak>("피박");
    struct Case {
        int ownJunk;
        bool made;
        int remain;
    };
    // The penalty applies to piles of 1 to 7 junk, with the remaining count showing how many are
    // needed to reach 8. An empty pile is spared, unlike in the bright penalty tested further
    // down.
    const Case withOpponentScoring[] = {{0, false, 0}, {1, true, 7}, {7, true, 1}, {8, false, 0}};
    Give(enemy(), Junk(10, 12));
    // The opponent's point is the condition for the penalty, so it is confirmed before the rows
    // are read.
    ASSERT_EQ(enemy()->GetCombiInfo("피")->score(), 1);
    for (const Case& c : withOpponentScoring) {
        std::vector<Card*> own;
        for (int id : Junk(c.ownJunk)) own.push_back(MakeCard(id));
        CombiInfoPtr info = penalty->GetCombiInfo(&own, enemy());
        ASSERT_EQ(info != nullptr, c.made) << c.ownJunk;
        if (!info) continue;
        auto* bak = dynamic_cast<const CombiBakInfo*>(info.get());
        ASSERT_TRUE(bak);
        EXPECT_EQ(bak->remainCount(), c.remain);
        EXPECT_EQ(bak->bakMultiplier(), 2);
        // A penalty brings no points of its own; its effect is the multiplier.
        EXPECT_EQ(bak->score(), 0);
    }
    // Seven junk were penalised above, so a null answer here can only come from the other deck:
    // the player's count has 0 points, and in the last call there is no deck.
    std::vector<Card*> seven;
    for (int id : Junk(7)) seven.push_back(MakeCard(id));
    EXPECT_FALSE(penalty->GetCombiInfo(&seven, player())) << "the linked result has 0 points";
    EXPECT_FALSE(penalty->GetCombiInfo(&seven, nullptr));
}

// Here it is the empty pile that is penalised, as soon as the opponent has a bright result, and a
// single bright lifts the penalty. That is why the remaining count is 1.
TEST_F(CombinationTest, EmptyGroupPenalty) {
    BuildDecks();
    Give(enemy(), {100, 300, 800});
    auto penalty = table->Get<CombiBak>("광박");
    CardList empty;
    CombiInfoPtr info = penalty->GetCombiInfo(&empty, enemy());
    ASSERT_TRUE(info);
    EXPECT_EQ(dynamic_cast<const CombiBakInfo*>(info.get())->remainCount(), 1);
    std::vector<Card*> one = Cards({1100});
    EXPECT_FALSE(penalty->GetCombiInfo(&one, enemy()));
    EXPECT_FALSE(penalty->GetCombiInfo(&empty, player())) << "the player has no bright result";
}

TEST(CombiInfoEqualityTest, EqualityRules) {
    const CardList none;
    const CombiInfo plain("a", 1, nullptr);
    struct Case {
        std::shared_ptr<CombiInfo> other;
        bool equal;
    };
    // Name and score decide, while the cards do not: a null list equals an empty one. An answer of
    // a derived kind is unequal even with the same name and score, and must be so from both sides,
    // or the result would depend on which object is asked.
    const Case cases[] = {
        {std::make_shared<CombiInfo>("a", 1, &none), true},
        {std::make_shared<CombiInfo>("a", 2, nullptr), false},
        {std::make_shared<CombiInfo>("b", 1, nullptr), false},
        {std::make_shared<CombiCountInfo>("a", 1, &none, 0), false},
        {std::make_shared<CombiBakInfo>("a", 2, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain.Equals(*c.other), c.equal) << c.other->name() << c.other->score();
        EXPECT_EQ(c.other->Equals(plain), c.equal) << "both ways";
    }
    EXPECT_FALSE(CombiInfo::Equals(&plain, nullptr));
    // Two nulls are not equal, so a caller comparing two missing answers has to treat that case
    // itself.
    EXPECT_FALSE(CombiInfo::Equals(nullptr, nullptr));
    // The hash leaves out the score: 1 and 9 give the same value although the answers are unequal.
    // Equal answers still hash alike, which is what a hash container needs.
    EXPECT_EQ(plain.Hash(), CombiInfo("a", 9, nullptr).Hash());
    EXPECT_TRUE(CombiInfo::EqualCombination(&plain, &plain));
    EXPECT_FALSE(CombiInfo::EqualCombination(&plain, nullptr));
}

// A count is compared by its number of cards and a penalty by its remaining count.
TEST(CombiInfoEqualityTest, CountAndPenaltyCompareTheirOwnFigure) {
    // Null entries are enough, because only the sizes of the lists matter here.
    const CardList one(1, nullptr), two(2, nullptr);
    EXPECT_TRUE(CombiCountInfo("피", 0, &one, 9).Equals(CombiCountInfo("피", 0, &one, 3)))
        << "the remaining count does not count";
    EXPECT_FALSE(CombiCountInfo("피", 0, &one, 9).Equals(CombiCountInfo("피", 0, &two, 8)));
    // A missing list counts as 0 cards, so it differs from a list of one even though the remaining
    // counts agree.
    EXPECT_FALSE(CombiCountInfo("피", 0, &one, 9).Equals(CombiCountInfo("피", 0, nullptr, 9)));
    EXPECT_TRUE(CombiBakInfo("피박", 2, 3).Equals(CombiBakInfo("피박", 4, 3)))
        << "the multiplier does not count";
    EXPECT_FALSE(CombiBakInfo("피박", 2, 3).Equals(CombiBakInfo("피박", 2, 1)));
}

}  // namespace
