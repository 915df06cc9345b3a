/*
 * Drives the card stack of a floor space through each way a card can come or go: set directly,
 * flown in, flipped from the pile, moved over from another space, taken off, cleared or destroyed.
 * The fixture builds a whole floor and most checks look at its first space; others are used where
 * a lookup, a fresh stack or a temporary space is needed. Routines are either run to their end
 * with Run, which ticks the engine between steps, or stepped by hand where the state halfway
 * matters. After each path the same things are compared: the list of cards, their positions as
 * multiples of one offset, and the counter with its maker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/CardOpenSpaceExtension.h"
#include "game/board/FloorLayout.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::Card;
using Moonfield::CardOpenSpace;

namespace {

// Builds the floor anew for each test and runs one frame before any space is used. The pointers do
// not own the spaces, which are components in the engine's scene; `space` is simply the first
// entry of `spaces`.
class CardOpenSpaceTest : public game_testing::CardTest {
protected:
    CardOpenSpaceTest() {
        floor = engine::Entity::Create("Floor");
        spaces = Moonfield::FloorLayout::Build(floor);
        Frames(1);
        space = spaces.at(0);
    }
    // Runs a routine to its end, one frame per step; the number of steps.
    int Run(engine::Routine routine) {
        int steps = 0;
        while (routine.MoveNext()) {
            ++steps;
            engine.Tick(0.02);
        }
        // The last call of MoveNext, which returns false, is a step too but gets no tick. A
        // routine that ends on its first call therefore gives 0 + 1 = 1, the value expected for
        // null arguments below.
        return steps + 1;
    }
    static float TiltZ(const Card* card) {
        float z = card->transform()->localEulerAngles().z;
        // Angles above 180 are folded to negative ones, so a tilt of -5 degrees read back as 355
        // becomes -5 again. Without this, a small tilt to one side would break the bound on its
        // absolute value.
        return z > 180 ? z - 360 : z;
    }

    engine::Entity* floor;
    std::vector<CardOpenSpace*> spaces;
    CardOpenSpace* space;
};

TEST_F(CardOpenSpaceTest, CardsOfTheSpaceAndTheirCounts) {
    EXPECT_TRUE(space->isEmpty());
    EXPECT_EQ(space->cardNo(), 0);
    EXPECT_EQ(space->card(), nullptr);
    Card* bonus = MakeCard(1503);
    Card* month = MakeCard(402);
    space->SetCard(bonus);
    space->SetCard(month);
    // A null card is ignored: the count below is 2, not 3.
    space->SetCard(nullptr);
    EXPECT_FALSE(space->isEmpty());
    EXPECT_EQ(space->card(), bonus);
    EXPECT_EQ(space->cardNo(), 15);  // a bonus card lying first gives the space its number
    EXPECT_EQ(space->cardNoCount(), 1);
    EXPECT_EQ(space->cardCount(), 2);
    // Cards go under the spaces' common parent, the latest last.
    EXPECT_EQ(month->transform()->parent(), floor->transform());
    EXPECT_EQ(month->transform()->GetSiblingIndex(), floor->transform()->childCount() - 1);
    // Without an argument the offset is that of the next free place. Two cards lie at places 0 and
    // 1, so it equals twice the offset of place 1.
    EXPECT_EQ(space->GetOffset(), space->GetOffset(1) * 2.0f);

    EXPECT_EQ(Moonfield::CardOpenSpaceExtension::GetSpace(&spaces, 15), space);
    // The number 0 looks for an empty space. The first one is taken, so the second answers.
    EXPECT_EQ(Moonfield::CardOpenSpaceExtension::GetSpace(&spaces, 0), spaces.at(1));
    // Card 402 does lie on the floor, but under the bonus card, and a space answers to its own
    // number alone.
    EXPECT_EQ(Moonfield::CardOpenSpaceExtension::GetSpace(&spaces, 4), nullptr);
    EXPECT_EQ(
        Moonfield::CardOpenSpaceExtension::GetSpace(static_cast<std::vector<CardOpenSpace*>*>(nullptr), 0),
        nullptr);

    // The rest of the stack closes up behind a card taken off.
    engine::Entity* pile = engine::Entity::Create("Pile");
    space->UnsetCard(bonus, pile->transform());
    EXPECT_EQ(bonus->transform()->parent(), pile->transform());
    EXPECT_EQ(space->cards(), std::vector<Card*>{month});
    // Closing up is animated, so the remaining card gets 10 frames of 0.02 s to slide from place 1
    // to place 0.
    Frames(10, 0.02);
    EXPECT_EQ(month->transform()->position(), space->transform()->position());

    space->SetShit({});
    // The handle turns false once its card is destroyed. The raw pointer `month` cannot tell, and
    // must not be read after the frame below.
    engine::Ref<Card> held(month);
    space->ClearCards(true);
    EXPECT_TRUE(space->isEmpty());
    EXPECT_EQ(space->shitCount(), 0);
    Frames(1);
    EXPECT_FALSE(held);

    // A card destroyed where it lies no longer counts, nor takes a place in the stack.
    CardOpenSpace* other = spaces.at(2);
    Card* gone = MakeCard(501);
    other->SetCard(gone);
    EXPECT_EQ(other->cardCount(), 1);
    // The entity is destroyed without telling the space, which has to notice by itself that its
    // pointer is dead.
    engine.Destroy(gone->entity());
    Frames(1);
    EXPECT_TRUE(other->isEmpty());
    EXPECT_EQ(other->cardCount(), 0);
    EXPECT_EQ(other->GetOffset(), other->GetOffset(0));
}

TEST_F(CardOpenSpaceTest, PpeokCounterWithoutAMaker) {
    EXPECT_FALSE(space->isShit());
    space->SetShit({});
    space->SetShit({});
    EXPECT_TRUE(space->isShit());
    EXPECT_EQ(space->shitCount(), 2);
    // With no maker recorded, nobody gets the extra point: two marks score 2.
    EXPECT_EQ(space->GetShitScore({}), 2);
    // An empty pile is not taken for the maker, even though the recorded maker is empty as well.
    EXPECT_FALSE(space->IsSelfShit({}));
    space->ClearShit();
    EXPECT_EQ(space->shitCount(), 0);
}

TEST_F(CardOpenSpaceTest, PpeokMakerClaimsOneMore) {
    auto* maker = engine::Entity::Create("PlayerDeck")->AddComponent<Moonfield::PlayerDeck>();
    auto* other = engine::Entity::Create("EnemyDeck")->AddComponent<Moonfield::EnemyDeck>();
    space->SetShit(maker);
    // One mark scores 1 for anyone, plus 1 for the pile that made it.
    EXPECT_EQ(space->GetShitScore(maker), 2);
    EXPECT_EQ(space->GetShitScore(other), 1);
    EXPECT_TRUE(space->IsSelfShit(maker));
    // A mark without a pile keeps the recorded maker.
    space->SetShit({});
    // Two marks plus the maker's extra one.
    EXPECT_EQ(space->GetShitScore(maker), 3);
    EXPECT_FALSE(space->IsSelfShit(other));
    space->ClearShit();
    // Clearing forgets the maker along with the count; otherwise the next mark here would still
    // score extra for the old maker.
    EXPECT_FALSE(space->IsSelfShit(maker));
}

TEST_F(CardOpenSpaceTest, LandingTiltsOnlyOnCards) {
    Card* first = MakeCard(100);
    Card* second = MakeCard(102);
    int landed = 0;
    Run(space->CoSetCard(first, 0.06f, true, [&] { ++landed; }));
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(space->cards(), std::vector<Card*>{first});
    // The first card lands on the bare floor and stays straight, although the call is the same as
    // for the second.
    EXPECT_FLOAT_EQ(TiltZ(first), 0);
    EXPECT_EQ(first->transform()->position(), space->transform()->position());

    Run(space->CoSetCard(second, 0.06f, true, [&] { ++landed; }));
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(second->transform()->position(), space->transform()->position() + space->GetOffset(1));
    // The tilt is checked against its limit alone, so no tilt at all would pass too. The small
    // margin takes up rounding in the angle's conversion.
    EXPECT_LE(std::fabs(TiltZ(second)), CardOpenSpace::MAX_SET_ROTATION + 1e-3f);
    EXPECT_EQ(Run(space->CoSetCard(nullptr, 0.06f, true)), 1);
}

TEST_F(CardOpenSpaceTest, DrawnCardIsHeldThenLandsAndTheTimeScaleComesBack) {
    Card* drawn = MakeCard(803);
    drawn->FinishOpen();  // face up already
    int landed = 0;
    engine::Routine flip = space->CoThrowCard(
        drawn, 0.1f, [&] { ++landed; }, 0.5f);
    ASSERT_TRUE(flip.MoveNext());
    // The scale already holds after the first step, before any frame has passed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    while (flip.MoveNext()) engine.Tick(0.02);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(space->cards(), std::vector<Card*>{drawn});
    EXPECT_EQ(drawn->transform()->position(), space->transform()->position());

    // Dropped before its end (the board gone), the flip still gives the time scale back.
    {
        // The routine lives in this block, so the closing brace destroys it halfway. The scale
        // must be read after the block, when that has happened.
        engine::Routine dropped = space->CoThrowCard(MakeCard(804), 0.1f, {}, 0.2f);
        ASSERT_TRUE(dropped.MoveNext());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CardOpenSpaceTest, AnAllZeroPresetLandsEverythingAtOnce) {
    Moonfield::PlaySpeedControl::setCurrentSpeed(Moonfield::PlaySpeed{});
    Card* first = MakeCard(603);
    Card* drawn = MakeCard(604);
    space->SetCard(first);
    int landed = 0;
    engine::Routine flip = space->CoThrowCard(
        drawn, 0, [&] { ++landed; }, 1);
    // With every duration zero the flip, the landing and its callback all happen inside this one
    // call, with no frame between them.
    EXPECT_FALSE(flip.MoveNext());
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(drawn->transform()->position(), space->transform()->position() + space->GetOffset(1));
    // Taking the first card closes the stack up in the same step.
    space->UnsetCard(first, nullptr);
    EXPECT_EQ(drawn->transform()->position(), space->transform()->position());
}

TEST_F(CardOpenSpaceTest, MovingASpaceCarriesItsCardsAndCounter) {
    CardOpenSpace* temporary = nullptr;
    for (auto* s : spaces)
        if (s->isTemporarySpace()) temporary = s;
    ASSERT_NE(temporary, nullptr);
    Card* here = MakeCard(501);
    Card* a = MakeCard(502);
    Card* b = MakeCard(503);
    space->SetCard(here);
    temporary->SetCard(a);
    temporary->SetCard(b);
    auto* maker = engine::Entity::Create("PlayerDeck")->AddComponent<Moonfield::PlayerDeck>();
    temporary->SetShit(maker);
    // Called on the space that receives; the argument is the one emptied. Its cards join behind
    // those already lying here in their old order, so `here`, `a` and `b` take places 0, 1 and 2.
    Run(space->CoMoveSpace(temporary, 0.06f));
    EXPECT_TRUE(space->IsSelfShit(maker));
    EXPECT_FALSE(temporary->IsSelfShit(maker));
    EXPECT_TRUE(temporary->isEmpty());
    EXPECT_EQ(temporary->shitCount(), 0);
    EXPECT_EQ(space->shitCount(), 1);
    EXPECT_EQ(space->cards(), (std::vector<Card*>{here, a, b}));
    EXPECT_EQ(b->transform()->position(), space->transform()->position() + space->GetOffset(2));
    EXPECT_EQ(Run(space->CoMoveSpace(nullptr, 0.06f)), 1);
}

}  // namespace
