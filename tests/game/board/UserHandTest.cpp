/*
 * Checks the player's hand in two ways. The static hint and odds rules are run on plain numbers,
 * and a live hand under a small entity tree is shown, hidden, sorted, dealt to and thrown from.
 * The hand keeps its own card list apart from the child order of the layout, so many checks look
 * at both. Moves and flights take time, so those tests run frames before reading the result, and a
 * touch counts only after the board has been told to wait for a throw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/UserHand.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;
using S = Card::GUIDE_STATE;

namespace {

// The hint depends only on how many cards of a month are in the hand and on the floor, plus a
// captured flag. The flag does not matter for three or four in hand over an empty floor, nor for
// two in hand with one on the floor, but it turns 1/1 from AVAILABLE into FIXED_AVAILABLE and 2/0
// from NONE into FIXED.
TEST(UserHandHintTest, StateAndOddsWeightsByHandAndFloor) {
    struct Case {
        int hand;
        int floor;
        bool captured;
        S state;
        // Weights that the hint gives to three outcomes of a draw. In this table each row has at
        // most one that is not zero, and rows with SHAKE, BOMB or NONE never carry a dbl or shit
        // weight.
        int kiss, dbl, shit;
    };
    const Case cases[] = {
        {3, 0, false, S::SHAKE, 1, 0, 0},
        {4, 0, true, S::SHAKE, 1, 0, 0},
        {3, 1, false, S::BOMB, 0, 0, 0},
        {2, 2, false, S::BOMB, 0, 0, 0},
        {2, 1, false, S::AVAILABLE, 0, 1, 0},
        {2, 1, true, S::AVAILABLE, 0, 1, 0},
        {2, 0, true, S::FIXED, 0, 0, 0},
        {2, 0, false, S::NONE, 2, 0, 0},
        {1, 3, false, S::FIXED_AVAILABLE, 0, 0, 0},
        {1, 2, false, S::AVAILABLE, 0, 1, 0},
        {1, 1, true, S::FIXED_AVAILABLE, 0, 0, 0},
        {1, 1, false, S::AVAILABLE, 0, 0, 2},
        {1, 0, false, S::NONE, 3, 0, 0},
        {1, 0, true, S::NONE, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const UserHand::Hint hint = UserHand::GetHint(c.hand, c.floor, c.captured);
        EXPECT_EQ(hint.state, c.state) << c.hand << "/" << c.floor << "/" << c.captured;
        EXPECT_EQ(hint.kiss, c.kiss) << c.hand << "/" << c.floor;
        EXPECT_EQ(hint.dbl, c.dbl) << c.hand << "/" << c.floor;
        EXPECT_EQ(hint.shit, c.shit) << c.hand << "/" << c.floor;
    }
}

TEST(UserHandHintTest, OddsOfTheNextDraw) {
    // The expected values fit weight x pile / (pile + third argument) squared: 3 x 20 / 625 =
    // 0.096, and with a third argument of 0, 2 x 10 / 100 = 0.2.
    EXPECT_NEAR(UserHand::GetOdds(3, 20, 5), 0.096f, 1e-6f);
    EXPECT_NEAR(UserHand::GetOdds(1, 20, 5), 0.032f, 1e-6f);
    EXPECT_NEAR(UserHand::GetOdds(2, 10, 0), 0.2f, 1e-6f);
    // The pile count is a divisor in spirit, so zero cards must give exactly 0 and not a NaN or
    // infinity.
    EXPECT_EQ(UserHand::GetOdds(3, 0, 5), 0.0f) << "an empty pile";
    EXPECT_EQ(UserHand::GetOdds(0, 20, 5), 0.0f);
}

class UserHandTest : public game_testing::ScoringTest {
protected:
    void SetUp() override {
        BuildDecks();
        // Target must be a child of the layout parent, since later tests expect it to stay the
        // last child behind the cards.
        root = engine::RectTransform::CreateEntity("HandRoot", nullptr);
        layoutParent = engine::RectTransform::CreateEntity("Cards", root);
        target = engine::RectTransform::CreateEntity("Target", layoutParent);
        targetRect()->setSizeDelta({90, 140});
        grid = layoutParent->AddComponent<engine::GridLayout>();
        shown = engine::Entity::Create("Shown");
        // The shown place is y = -300 and the offset passed below is -200, so a hidden hand rests
        // at y = -500.
        shown->transform()->setPosition({0, -300, 0});
        hand = root->AddComponent<UserHand>();
        hand->SetLayout(Defines::Card::Size::TYPE::MEDIUM, true, rect(layoutParent), grid, targetRect());
        hand->SetShowPositions(shown->transform(), {0, -200});
    }
    // The cast is unchecked, so pass only entities made by RectTransform::CreateEntity. The one
    // called shown comes from Entity::Create and is used through its plain transform.
    static engine::RectTransform* rect(engine::Entity* e) {
        return static_cast<engine::RectTransform*>(e->transform());
    }
    engine::RectTransform* targetRect() const { return rect(target); }
    std::vector<int> IDs(const std::vector<Card*>& cards) {
        std::vector<int> ids;
        for (Card* card : cards) ids.push_back(card->ID());
        return ids;
    }

    // Plain pointers filled by SetUp for each test; the fixture never deletes them.
    engine::Entity* root;
    engine::Entity* layoutParent;
    engine::Entity* target;
    engine::Entity* shown;
    engine::GridLayout* grid;
    UserHand* hand;
};

TEST_F(UserHandTest, HintsOfEveryMonthInHand) {
    // One card of month 1, two of month 2, one of month 3, three of month 4 and a bonus card at
    // the end, so that each month meets a different rule.
    UserHand* mine = MakeHand({100, 201, 202, 300, 401, 402, 403, 1503});
    Card* bonus = mine->cards().back();
    // Set before the check, so that an overwritten state would show up in the comparison below.
    bonus->SetGuideState(S::FIXED);
    UserHand* theirs = MakeHand({501, 502, 503, 504, 601});
    board->SetSeats(mine, player(), theirs, enemy());
    // A captured card of month 3 raises the flag for that month. With one in hand and one on the
    // floor the hint is then FIXED_AVAILABLE and not AVAILABLE.
    Give(enemy(), {303});
    const std::vector<CardOpenSpace*> floor = {MakeSpace({203}), MakeSpace({302}), MakeSpace({1503})};
    CardDeck* pile = MakeDeck();
    pile->Shuffle();
    while (pile->remainCardCount() > 20) pile->PopCard();
    ASSERT_EQ(pile->remainCardCount(), 20);

    std::vector<Card*> clicked;
    mine->CheckCards(floor, enemy(), player(), pile, [&clicked](Card* card) { clicked.push_back(card); });
    // In hand order: month 1 is 1/0, both month 2 cards are 2/1, month 3 is 1/1 with a captured
    // card, and the month 4 cards are 3/0.
    const std::vector<S> expected = {S::NONE,  S::AVAILABLE, S::AVAILABLE, S::FIXED_AVAILABLE,
                                     S::SHAKE, S::SHAKE,     S::SHAKE,     S::FIXED};
    std::vector<S> states;
    for (Card* card : mine->cards()) states.push_back(card->guideState());
    EXPECT_EQ(states, expected) << "the bonus card keeps its state";

    // An empty pile: odds 0, states still set.
    mine->cards()[0]->SetGuideState(S::EMPTY);
    mine->CheckCards(floor, enemy(), player(), nullptr, {});
    EXPECT_EQ(mine->cards()[0]->guideState(), S::NONE);

    // Each check files the hand as it is then: one month-4 card left is no shake any more.
    Card* kept = mine->cards()[4];
    // Index 5 is used twice on purpose. After 402 leaves, 403 slides into its place, so both go
    // and 401 at index 4 stays, giving 1/0 and therefore NONE.
    mine->ThrowCard(mine->cards()[5], nullptr);
    mine->ThrowCard(mine->cards()[5], nullptr);
    mine->CheckCards(floor, enemy(), player(), pile, {});
    EXPECT_EQ(kept->guideState(), S::NONE);
}

TEST_F(UserHandTest, ReadyHandMakesTheCardsTouchableUntilTheHandHides) {
    for (int id : {1100, 300, 102}) hand->AddCard(MakeCard(id));
    std::vector<Card*> clicked;
    const std::vector<CardOpenSpace*> floor;
    hand->ReadyHand(floor, player(), enemy(), nullptr, [&clicked](Card* card) { clicked.push_back(card); });
    // Gives the show movement time to finish before the hand is examined.
    Frames(12);
    EXPECT_TRUE(hand->isShow());
    EXPECT_EQ(IDs(hand->cards()), (std::vector<int>{1100, 300, 102})) << "sorted on screen only";
    Card* touched = hand->cards()[1];
    // Needed before the click. It is repeated after the hand hides, so the missing second click
    // comes from the hidden hand and not from a board that is not waiting.
    board->WaitForThrow(hand->cards());
    touched->OnClickCard();
    EXPECT_EQ(clicked, std::vector<Card*>{touched});

    // No frames run between this and the next click, so touch has to stop as soon as hiding
    // starts.
    hand->HideHand();
    board->WaitForThrow(hand->cards());
    touched->OnClickCard();
    EXPECT_EQ(clicked.size(), 1u) << "a hidden hand's cards take no touch";
}

TEST_F(UserHandTest, ReceivedCardFliesToTheArrivalPointAndJoinsTheLayoutBeforeIt) {
    Card* card = MakeCard(502);
    // The card joins the list only when its 0.1 second flight is over, so code that runs right
    // after this call must not count on finding it in the hand.
    hand->RecieveCard(card, 0.1f);
    EXPECT_FALSE(hand->IsInHand(card)) << "added when the flight ends";
    Frames(12);
    ASSERT_TRUE(hand->IsInHand(card));
    EXPECT_TRUE(card->isOpened());
    EXPECT_EQ(card->transform()->parent(), layoutParent->transform());
    // The arrival point is itself a layout child. It must be last again after each arrival, or the
    // next card would fly to a place in the middle of the row.
    EXPECT_EQ(layoutParent->transform()->GetChild(layoutParent->transform()->childCount() - 1), targetRect());

    // This hand never gets SetLayout, so it has no arrival point. The null card below only has to
    // return without a crash.
    auto* noTarget = engine::Entity::Create("NoTarget")->AddComponent<UserHand>();
    Card* lost = MakeCard(503);
    noTarget->RecieveCard(lost, 0.1f);
    Frames(12);
    EXPECT_EQ(noTarget->cardCount(), 0) << "without an arrival point a card is never added";
    noTarget->RecieveCard(nullptr, 0.1f);
}

TEST_F(UserHandTest, SortOrdersTheLayoutNotTheList) {
    for (int id : {1100, 300, 1001, 102}) hand->AddCard(MakeCard(id));
    hand->SortCards();
    EXPECT_EQ(IDs(hand->cards()), (std::vector<int>{1100, 300, 1001, 102}));
    // Reads the cards in child order. The arrival point has no Card component and is skipped, so
    // it needs its own check below.
    std::vector<int> shownOrder;
    engine::Transform* parent = layoutParent->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        if (Card* card = parent->GetChild(i)->entity()->GetComponent<Card>())
            shownOrder.push_back(card->ID());
    EXPECT_EQ(shownOrder, (std::vector<int>{102, 300, 1001, 1100}));
    EXPECT_EQ(parent->GetChild(parent->childCount() - 1), targetRect());
}

TEST_F(UserHandTest, ShowAndHideMoveTheHandAndResizeTheCells) {
    hand->ShowHand();
    Frames(12);
    EXPECT_TRUE(hand->isShow());
    EXPECT_FLOAT_EQ(root->transform()->position().y, -300);
    const engine::Vector2 large = Defines::Card::Size::GetSize(Defines::Card::Size::TYPE::LARGE, {90, 140});
    EXPECT_FLOAT_EQ(grid->cellSize().x, large.x);
    hand->HideHand();
    Frames(12);
    EXPECT_FALSE(hand->isShow());
    EXPECT_FLOAT_EQ(root->transform()->position().y, -500);
    const engine::Vector2 medium = Defines::Card::Size::GetSize(Defines::Card::Size::TYPE::MEDIUM, {90, 140});
    EXPECT_FLOAT_EQ(grid->cellSize().x, medium.x);
    // A duration of 0 sets the cell size within the call, which is why no frames run before the
    // check.
    hand->SetCardSize(Defines::Card::Size::TYPE::SMALL, 0);
    EXPECT_FLOAT_EQ(grid->cellSize().x, Defines::Card::Size::GetWidth(Defines::Card::Size::TYPE::SMALL))
        << "at once";
}

TEST_F(UserHandTest, ThrownCardLeavesTheHand) {
    Card* card = MakeCard(702);
    hand->AddCard(card);
    engine::Entity* floor = engine::Entity::Create("Floor");
    hand->ThrowCard(card, floor->transform());
    EXPECT_FALSE(hand->IsInHand(card));
    // The thrown card is moved under the given transform in the same call, with no frames needed.
    EXPECT_EQ(card->transform()->parent(), floor->transform());
    hand->AddCard(MakeCard(703));
    hand->ClearCards();
    EXPECT_EQ(hand->cardCount(), 0);
}

}  // namespace
