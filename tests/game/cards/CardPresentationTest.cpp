/*
 * Exercises how a card looks and how it answers a touch, on a headless engine stepped by hand. The
 * first fixture holds one card, and its tests start a flip, motion or hint, advance time with
 * Frames(count, seconds), then read the transform, animator or marker. Card::openSpeed is shared
 * by all cards, so a test sets it before it starts a flip. The second fixture adds a board and a
 * recording manager: a touch runs from the card's button through the board's wait for a throw to a
 * click callback, a shake question or the manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"
#include "game/cards/Card.h"
#include "game/cards/CardBomb.h"
#include "game/cards/CardExtension.h"
#include "game/cards/CardSelection.h"
#include "game/cards/UICardGuide.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::Card;
using GUIDE = Moonfield::Card::GUIDE_STATE;
using SIZE = Moonfield::Defines::Card::Size::TYPE;

namespace {

class CardPresentationTest : public game_testing::CardTest {
protected:
    CardPresentationTest() : card(MakeCard(302)) {}
    Card* card;
};

TEST_F(CardPresentationTest, FlipEndsAfterTheClipAtTheCardsSpeed) {
    ASSERT_TRUE(card->isAnimating());  // a face-down card holds its animator ready
    // The card is turned edge-on by hand so that the flat rotation checked at the end is the work
    // of the flip and not the pose it began with.
    card->transform()->setLocalEulerAngles({0, 90, 0});
    Card::openSpeed = 2.0f;
    card->setIsOpened(true);
    EXPECT_EQ(card->animator()->speed(), 2.0f);
    EXPECT_TRUE(card->animator()->GetBool(Moonfield::Defines::Animation::Hash::isOpen));
    // The shipped open clip lasts 0.25 s: at speed 2 it ends after 0.125 s.
    Frames(6, 0.02);
    // Six frames of 0.02 s make 0.12 s, just short of 0.125 s, so the back must still be active.
    // The seventh brings 0.14 s and ends the flip, which is when the back is switched off.
    EXPECT_TRUE(card->isAnimating());
    EXPECT_TRUE(card->backImage()->entity()->activeSelf());
    Frames(1, 0.02);
    EXPECT_FALSE(card->isAnimating());
    EXPECT_FALSE(card->backImage()->entity()->activeSelf());
    EXPECT_EQ(card->transform()->localRotation(), engine::Quaternion::identity());

    // The same value again does not restart or re-enable the flip.
    card->setIsOpened(true);
    EXPECT_FALSE(card->isAnimating());
    EXPECT_FALSE(card->animator()->isPlaying());
}

TEST_F(CardPresentationTest, FlipsTurnTheCardFromEdgeOnToFlatShowingTheSideItEndsOn) {
    Card::openSpeed = 1.0f;
    engine::Transform* back = card->backImage()->transform();
    struct Step {
        bool open;
        float backWidth;
    };
    // The order matters: the second step closes the card that the first one opened, so both are
    // real changes. At speed 1, three frames of 0.04 s give 0.12 s of the 0.25 s clip, and the
    // five that follow bring it to 0.32 s, well past its end.
    for (const Step step : {Step{true, 0.0f}, Step{false, 1.0f}}) {
        card->setIsOpened(step.open);
        Frames(3, 0.04);  // under half of the shipped 0.25 s
        const float turned = card->transform()->localEulerAngles().y;
        // The turn runs from 90 degrees down to 0. The bounds of 1 and 89 show that it is under
        // way, neither still at its start nor already landed.
        EXPECT_GT(turned, 1.0f) << step.open;
        EXPECT_LT(turned, 89.0f) << step.open;
        // The back stays active during both flips, so its width decides which side is seen: 0 lets
        // the face show while opening, 1 covers it while closing. The entity is switched off after
        // the opening flip has ended.
        EXPECT_EQ(back->localScale().x, step.backWidth) << step.open;
        EXPECT_TRUE(back->entity()->activeSelf()) << step.open;
        Frames(5, 0.04);
        EXPECT_NEAR(card->transform()->localEulerAngles().y, 0.0f, 1e-3f) << step.open;
        EXPECT_EQ(back->entity()->activeSelf(), !step.open) << step.open;
    }

    // A card reused in the middle of its flip lies flat and face down at once.
    card->setIsOpened(true);
    Frames(2, 0.04);
    // Two frames are 0.08 s, so the flip is still running here. The back is checked at once and
    // again a frame later, because a tween left alive would write its own value over the reset on
    // the next frame.
    card->Reuse();
    EXPECT_EQ(back->localScale(), engine::Vector3::one());
    EXPECT_TRUE(back->entity()->activeSelf());
    Frames(1, 0.04);
    EXPECT_EQ(card->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(back->localScale(), engine::Vector3::one());
}

TEST_F(CardPresentationTest, AReusedOpenCardRunsTheHideClipWithNothingLeftMoving) {
    // Counts the tweens on an entity that still have work to do. A finished tween may remain as a
    // component, so the number of components alone would say nothing about movement.
    auto running = [](engine::Entity* entity) {
        int count = 0;
        for (engine::Tween* tween : entity->GetComponents<engine::Tween>()) count += tween->isDone() ? 0 : 1;
        return count;
    };
    Card::openSpeed = 2.0f;
    engine::Entity* back = card->backImage()->entity();
    // At speed 2 the flip takes 0.125 s: two frames are 0.04 s and leave it running, twenty are
    // 0.4 s and leave the card at rest. The second pass depends on Reuse having closed the card,
    // otherwise setIsOpened(true) would change nothing.
    for (const int framesOpen : {2, 20}) {  // mid-flip, and long open
        card->setIsOpened(true);
        Frames(framesOpen, 0.02);
        card->Reuse();
        EXPECT_EQ(card->animator()->playingClip(), Moonfield::CardTemplates::CLIP_HIDE) << framesOpen;
        EXPECT_EQ(card->animator()->speed(), 2.0f) << framesOpen;
        EXPECT_FALSE(card->animator()->GetBool(Moonfield::Defines::Animation::Hash::isOpen)) << framesOpen;
        EXPECT_EQ(running(card->entity()) + running(back), 0) << framesOpen;
        // The clip's time still runs out at the card's speed, the back showing throughout.
        Frames(7, 0.02);
        // Seven frames are 0.14 s, which at speed 2 is 0.28 s of clip time.
        EXPECT_FALSE(card->animator()->isPlaying()) << framesOpen;
        EXPECT_TRUE(back->activeSelf()) << framesOpen;
        EXPECT_EQ(card->transform()->localRotation(), engine::Quaternion::identity()) << framesOpen;
        EXPECT_EQ(back->transform()->localScale(), engine::Vector3::one()) << framesOpen;
    }
}

TEST_F(CardPresentationTest, FlipSpeedOfZeroOrLessPlaysAtOne) {
    for (float speed : {0.0f, -1.0f}) {
        Card::openSpeed = speed;
        // The value is toggled on each pass because setting the same one again starts no flip, and
        // then the new speed would not reach the animator.
        card->setIsOpened(!card->isOpened());
        EXPECT_EQ(card->animator()->speed(), 1.0f) << speed;
    }
}

TEST_F(CardPresentationTest, SeeThroughTintsTheBack) {
    EXPECT_EQ(card->backImage()->color(), engine::Color::white());
    card->SeeThrough(true);
    // Half opacity is the sign of a card seen through. Switching it off must give back plain white
    // exactly, or the tint would stay on the card.
    EXPECT_FLOAT_EQ(card->backImage()->color().a, 0.5f);
    card->SeeThrough(false);
    EXPECT_EQ(card->backImage()->color(), engine::Color::white());
}

TEST_F(CardPresentationTest, MovesScalesAndTurnsLandExactly) {
    engine::Entity* target = engine::Entity::Create("Target");
    target->transform()->setPosition({100, 50, 0});
    int finished = 0;
    // Move, scale and turn run side by side for 0.1 s, and ten frames give them 0.2 s. The offset
    // is added to the target's position: (100, 50, 0) plus (0, 10, 0) lands at (100, 60, 0).
    card->MoveFor(target->transform(), {0, 10, 0}, 0.1f, [&] { ++finished; });
    card->ScaleFor(SIZE::LARGE, 0.1f);
    card->RotateFor({0, 0, 30}, 0.1f);
    EXPECT_TRUE(card->isMoving());
    Frames(10, 0.02);
    EXPECT_FALSE(card->isMoving());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(card->transform()->position(), engine::Vector3(100, 60, 0));
    // A named size is reached through the scale, while the rect keeps its own width. The visible
    // width is therefore the rect's width times the scale, and that product must match the table.
    const float width = card->rectTransform()->rect().width * card->transform()->localScale().x;
    EXPECT_FLOAT_EQ(width, Moonfield::Defines::Card::Size::GetWidth(SIZE::LARGE));
    EXPECT_NEAR(card->transform()->localEulerAngles().z, 30, 1e-3);

    // A second move ends the first with its callback before it starts.
    int firstDone = 0, secondDone = 0;
    card->MoveFor(target->transform(), 1.0f, [&] { ++firstDone; });
    card->MoveFor(target->transform(), 1.0f, [&] {
        EXPECT_EQ(firstDone, 1);
        ++secondDone;
    });
    // No frame has passed since the first move began, so its callback can only have come from the
    // second MoveFor call. Code that counts on one callback per move gets it even when the move is
    // cut short.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 0);
}

TEST_F(CardPresentationTest, ThrowRoutineWithNoDurationLandsInItsFirstStep) {
    engine::Entity* target = engine::Entity::Create("Target");
    target->transform()->setPosition({-40, 20, 0});
    int finished = 0;
    engine::Routine thrown = card->CoThrowFor(target->transform(), SIZE::SMALL, 0, [&] { ++finished; });
    // With no duration, the routine moves, scales and calls back within its first step and reports
    // that it has ended. A caller that steps it once needs no extra frame.
    EXPECT_FALSE(thrown.MoveNext());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(card->transform()->position(), engine::Vector3(-40, 20, 0));
    EXPECT_FLOAT_EQ(card->rectTransform()->rect().width * card->transform()->localScale().x,
                    Moonfield::Defines::Card::Size::GetWidth(SIZE::SMALL));

    // The overload with an offset lands at -40 + 5 = -35. It is stepped by hand with one tick
    // between steps: 0.1 s at 0.02 s a tick is about five, and the bound of four leaves room for
    // how the first tick and rounding are counted.
    engine::Routine slow = card->CoThrowFor(target->transform(), {5, 0, 0}, SIZE::SMALL, 0.1f);
    int steps = 0;
    while (slow.MoveNext()) {
        ++steps;
        engine.Tick(0.02);
    }
    EXPECT_GE(steps, 4);
    EXPECT_EQ(card->transform()->position(), engine::Vector3(-35, 20, 0));
}

TEST_F(CardPresentationTest, MotionsWithNoDurationLandAtOnceAndEndTheMotionUnderWay) {
    engine::Entity* target = engine::Entity::Create("Target");
    target->transform()->setPosition({30, -10, 0});
    int slowDone = 0, quickDone = 0;
    card->MoveFor(target->transform(), 0.5f, [&] { ++slowDone; });
    card->ScaleFor(3.0f, 0.5f);
    card->RotateFor({0, 0, 40}, 0.5f);
    // Two frames are 0.04 s of the 0.5 s motions, so all three are still under way when the ones
    // without duration replace them.
    Frames(2, 0.02);

    card->MoveFor(target->transform(), {0, 5, 0}, 0, [&] {
        // The replaced move reports its end before the new one does. Code chained to both
        // callbacks can rely on that order, even when both run inside the same call.
        EXPECT_EQ(slowDone, 1);
        ++quickDone;
    });
    card->ScaleFor(0.5f, 0);
    card->RotateFor({0, 0, 10}, 0);
    // No frame has run since the call, so the landing and its callback both happened inside
    // MoveFor. The target at (30, -10, 0) plus (0, 5, 0) gives (30, -5, 0).
    EXPECT_EQ(quickDone, 1);
    EXPECT_FALSE(card->isMoving());
    // Nothing of the slow motions writes over what landed, now or later.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(card->transform()->position(), engine::Vector3(30, -5, 0));
        EXPECT_EQ(card->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_NEAR(card->transform()->localEulerAngles().z, 10, 1e-3);
        // Thirty frames are 0.6 s, longer than the slow motions had left. The second pass
        // therefore looks at a time when a forgotten one would have reached its own end values.
        Frames(30, 0.02);
    }
    EXPECT_EQ(slowDone, 1);
    EXPECT_EQ(quickDone, 1);

    // A card out of play starts no motion, one without time as little as any other.
    card->entity()->SetActive(false);
    card->MoveFor(engine::Entity::Create("Elsewhere")->transform(), 0, [&] { ++quickDone; });
    card->ScaleFor(2.0f, 0);
    card->RotateFor({0, 0, 20}, 0);
    // The callback is not called either, so the count stays at 1. Code that waits for the end of a
    // motion gets no signal from an inactive card.
    EXPECT_EQ(quickDone, 1);
    EXPECT_EQ(card->transform()->position(), engine::Vector3(30, -5, 0));
    EXPECT_EQ(card->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(card->transform()->localEulerAngles().z, 10, 1e-3);
}

TEST_F(CardPresentationTest, HintStatesReachTheMarkerOnlyOnAChange) {
    card->AddGuide(templates->m_templateCardGuide);
    Moonfield::UICardGuide* guide = card->guide();
    ASSERT_NE(guide, nullptr);
    // A second AddGuide keeps the marker the card already has. Making another would leave two on
    // the card and drop the state shown on the first.
    card->AddGuide(templates->m_templateCardGuide);
    EXPECT_EQ(card->guide(), guide);

    card->SetGuideState(GUIDE::AVAILABLE);
    EXPECT_TRUE(card->isCardGettable());
    EXPECT_TRUE(guide->stateMark(1)->activeSelf());
    // Hidden by hand: the same state again does not re-apply it.
    guide->stateMark(1)->SetActive(false);
    card->SetGuideState(GUIDE::AVAILABLE);
    EXPECT_FALSE(guide->stateMark(1)->activeSelf());
    // The list holds an empty place, which the helper must pass over. It hands the state and the
    // three odds to the card that is there: 0.25 shows the first display, while 0 hides the
    // second.
    std::vector<Card*> hand{card, nullptr};
    Moonfield::CardExtension::SetGuideState(&hand, GUIDE::FIXED, 0.25f, 0, 0.5f);
    EXPECT_TRUE(guide->stateMark(5)->activeSelf());
    EXPECT_FALSE(card->isCardGettable());
    EXPECT_TRUE(guide->kiss().m_objRoot->activeSelf());
    EXPECT_FALSE(guide->doubled().m_objRoot->activeSelf());

    // A bonus card is given no marker even when asked for one, so code that reads guide() must
    // expect null.
    Card* bonus = MakeCard(1503);
    bonus->AddGuide(templates->m_templateCardGuide);
    EXPECT_EQ(bonus->guide(), nullptr);
    bonus->SetGuideState(GUIDE::SHAKE);  // no marker: the state is kept all the same
    EXPECT_EQ(bonus->guideState(), GUIDE::SHAKE);
}

TEST_F(CardPresentationTest, OddsReachTheMarkerOnlyWhenAFigureChangesOrTheCardIsReused) {
    card->AddGuide(templates->m_templateCardGuide);
    Moonfield::UICardGuide* guide = card->guide();
    ASSERT_NE(guide, nullptr);
    // The three figures belong to the kiss, doubled and shit displays in that order, and a share
    // is written as a percentage: 0.25 becomes "25.0".
    card->SetCombiProp(0.25f, 0, 0.5f);
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "25.0");
    // Written over by hand: the same odds again do not re-apply them, other odds do, all three.
    guide->kiss().m_txtProp->setText("x");
    card->SetCombiProp(0.25f, 0, 0.5f);
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "x");
    // The third figure alone has changed, yet the kiss text is written again too. The comparison
    // covers the three odds as one set, not one display at a time.
    card->SetCombiProp(0.25f, 0, 0.75f);
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "25.0");
    EXPECT_EQ(guide->shit().m_txtProp->text(), "75.0");
    // A card reused for a new hand sets whatever it is given first.
    guide->kiss().m_txtProp->setText("x");
    // Reuse makes the card forget the odds it last passed on. Without that, a new hand that began
    // with the same figures would keep whatever text the marker held.
    card->Reuse();
    card->SetCombiProp(0.25f, 0, 0.75f);
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "25.0");
}

TEST_F(CardPresentationTest, MarkerSortOrderFollowsTheSiblingOrderAtTheEndOfTheFrame) {
    engine::Entity* hand = engine::Entity::Create("Hand");
    std::vector<Card*> cards{MakeCard(100, hand), MakeCard(201, hand), MakeCard(300, hand)};
    for (Card* c : cards) c->AddGuide(templates->m_templateCardGuide);
    const int base = cards[0]->guide()->canvas()->sortingOrder();
    // The call asks for the new order but does not apply it, as the unchanged value below shows.
    // Siblings moved later in the same frame are thus still taken into account.
    for (Card* c : cards) c->UpdateGuideSortOrder();
    EXPECT_EQ(cards[0]->guide()->canvas()->sortingOrder(), base);
    cards[2]->transform()->SetAsFirstSibling();
    Frames(1);
    // A card's order is the base plus the number of siblings minus its index, so earlier siblings
    // sort higher. With three cards now standing as 2, 0, 1, they get 3 - 0 = 3, 3 - 1 = 2 and 3 -
    // 2 = 1.
    EXPECT_EQ(cards[2]->guide()->canvas()->sortingOrder(), base + 3);
    EXPECT_EQ(cards[0]->guide()->canvas()->sortingOrder(), base + 2);
    EXPECT_EQ(cards[1]->guide()->canvas()->sortingOrder(), base + 1);
}

TEST_F(CardPresentationTest, MarkersSortedTogetherTakeTheOrderEachCardWouldTake) {
    // With a host that runs one routine for them all, and with none (each card runs its own).
    for (const bool hosted : {true, false}) {
        engine::Entity* hand = engine::Entity::Create("Hand");
        // The button merely serves as a component that can run a routine; nothing clicks it.
        engine::Component* host = hosted ? hand->AddComponent<engine::Button>() : nullptr;
        std::vector<Card*> cards{MakeCard(100, hand), MakeCard(201, hand), MakeCard(300, hand),
                                 MakeCard(401, hand)};
        for (Card* c : cards) c->AddGuide(templates->m_templateCardGuide);
        const int base = cards[0]->guide()->canvas()->sortingOrder();
        Card::UpdateGuideSortOrders(host, cards);
        EXPECT_EQ(cards[0]->guide()->canvas()->sortingOrder(), base) << hosted;
        cards[2]->transform()->SetAsFirstSibling();
        // A card hidden or renewed before the frame ends keeps the order it had.
        cards[1]->entity()->SetActive(false);
        cards[3]->Reuse();
        Frames(1);
        // The siblings now stand as 2, 0, 1, 3, so the first two get 4 and 3. The hidden and the
        // renewed card would have had 2 and 1. They keep the base, but their places still count
        // towards the orders of the others.
        EXPECT_EQ(cards[2]->guide()->canvas()->sortingOrder(), base + 4) << hosted;
        EXPECT_EQ(cards[0]->guide()->canvas()->sortingOrder(), base + 3) << hosted;
        EXPECT_EQ(cards[1]->guide()->canvas()->sortingOrder(), base) << hosted;
        EXPECT_EQ(cards[3]->guide()->canvas()->sortingOrder(), base) << hosted;
    }
}

TEST_F(CardPresentationTest, SelectionSlotShowsItsCardAndTakesOneAction) {
    engine::Entity* slot = engine::Entity::Create("Slot");
    Moonfield::CardSelection selection{
        slot->AddComponent<engine::Image>(), slot->AddComponent<engine::Button>(), {}};
    int first = 0, second = 0;
    selection.Initialize(card, [&] { ++first; });
    // A second Initialize replaces the action instead of adding to it. Otherwise a slot filled
    // again would run the old choice along with the new one on a single click.
    selection.Initialize(card, [&] { ++second; });
    EXPECT_EQ(selection.card(), card);
    EXPECT_EQ(selection.m_imgCard->sprite(), card->sprite());
    selection.m_btnCard->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A null card empties the slot: the picture goes and the listener is removed, so a click on
    // the empty slot runs no earlier action.
    selection.Initialize(nullptr);
    EXPECT_EQ(selection.card(), nullptr);
    EXPECT_TRUE(selection.m_imgCard->sprite().empty());
    EXPECT_EQ(selection.m_btnCard->onClick().listenerCount(), 0);
}

// The touch: only a card of the mover's hand, only while the turn waits for its throw, once a turn.
class CardTouchTest : public game_testing::CardTest {
protected:
    CardTouchTest() {
        manager = engine::Entity::Create("PlayManager")->AddComponent<game_testing::RecordingPlayManager>();
        board = engine::Entity::Create("PlayBoard")->AddComponent<Moonfield::PlayBoard>();
        mine = MakeCard(302);
        other = MakeCard(402);
        // Both cards record into the same list, which shows which touch got through and in what
        // order.
        mine->SetClickCallback([this](Card* touched) { clicks.push_back(touched); });
        other->SetClickCallback([this](Card* touched) { clicks.push_back(touched); });
    }
    // Clicks the card's own button, so the touch passes through the check under test before it can
    // reach the callback.
    void Touch(Card* card) { card->GetComponent<engine::Button>()->Click(); }

    game_testing::RecordingPlayManager* manager;
    Moonfield::PlayBoard* board;
    Card* mine;
    Card* other;
    std::vector<Card*> clicks;
};

TEST_F(CardTouchTest, RefusedOutsideTheMoversWaitingTurn) {
    Touch(mine);  // no turn waits
    board->WaitForThrow({mine});
    Touch(other);  // not in the mover's hand (the floor, a pile, the computer's hand)
    EXPECT_TRUE(clicks.empty());
    Touch(mine);
    Touch(mine);  // the turn has had its throw
    EXPECT_EQ(clicks, std::vector<Card*>{mine});

    board->WaitForThrow({mine, other});
    // Ending the wait refuses even a card that was named in it. A new WaitForThrow is needed
    // before a touch counts again.
    board->EndWaitForThrow();
    Touch(other);
    EXPECT_EQ(clicks.size(), 1u);
    board->WaitForThrow({other});
    Touch(other);
    EXPECT_EQ(clicks, (std::vector<Card*>{mine, other}));
}

TEST_F(CardTouchTest, TouchThatNothingTakesLeavesTheTurnWaiting) {
    mine->SetClickCallback({});
    board->WaitForThrow({mine});
    Touch(mine);
    // The touch found no callback, so it must not use up the turn. If it did, the turn would be
    // closed without a throw and no later touch could make one.
    EXPECT_TRUE(board->isWaitingForThrow());
    // A newer turn is not reopened by an older touch's token.
    const int token = board->TakeTouch(mine);
    board->WaitForThrow({other});
    board->EndWaitForThrow();
    board->GiveBackTouch(token);
    EXPECT_FALSE(board->isWaitingForThrow());
}

TEST_F(CardTouchTest, ShakeAsksOrRequestsThroughTheSameCheck) {
    std::vector<Card*> asked;
    // A card in this state takes another path than its click callback. With confirmShake on, the
    // touch raises onChoiceShake; with it off, the request goes straight to the manager.
    mine->SetGuideState(GUIDE::SHAKE);
    board->WaitForThrow({mine});
    Touch(mine);  // the option is on and no question listens: nothing, and the turn still waits
    EXPECT_TRUE(board->isWaitingForThrow());
    Moonfield::PlayBoard::onChoiceShake.Add([&](Card* c) { asked.push_back(c); });
    Touch(mine);
    // The first touch has used the turn's one throw, so the second raises no further question.
    Touch(mine);
    EXPECT_EQ(asked, std::vector<Card*>{mine});
    EXPECT_TRUE(clicks.empty());

    Moonfield::PlayManager::confirmShake.setValue(false);
    Touch(mine);  // no wait open
    EXPECT_TRUE(manager->shaken.empty());
    board->WaitForThrow({mine});
    Touch(mine);
    EXPECT_EQ(manager->shaken, std::vector<Moonfield::ICard*>{mine});
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(CardTouchTest, BombPlaceholderThrowsThroughTheSameCheck) {
    auto* bomb = engine.Instantiate(templates->m_templateBombCard->templateName())
                     ->GetComponent<Moonfield::CardBomb>();
    Frames(1);
    Touch(bomb);
    EXPECT_TRUE(manager->thrown.empty());
    // The placeholder has to be in the mover's list like a card of the hand. Its throw goes
    // directly to the manager and needs no callback, and it uses up the turn, so the touch on the
    // other card is refused.
    board->WaitForThrow({mine, bomb});
    Touch(bomb);
    Touch(bomb);
    Touch(mine);
    EXPECT_EQ(manager->thrown, std::vector<Moonfield::ICard*>{bomb});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CardTouchTest, NoBoardNoTouch) {
    board->WaitForThrow({mine});
    // The board goes at once while its wait is still open. The touch then finds no board to ask
    // and must be dropped, not passed on to the callback.
    engine.DestroyImmediate(board->entity());
    Touch(mine);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
