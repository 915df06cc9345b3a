/*
 * Checks how a spin is planned and how the wheel and the row carry it out. SpinMotion turns a
 * distance, a duration and an end speed into a start speed and a steady slowing down, and the
 * spinners follow it frame by frame. The wheel measures its distance in degrees, the row in item
 * steps. Each spinner test passes a callback that raises one shared counter, so it sees both where
 * a spin ends and how often it reports that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "screens/framework/spinners/SpinMotion.h"
#include "screens/framework/spinners/UIRotationalSpinItem.h"
#include "screens/framework/spinners/UIRotationalSpinner.h"
#include "screens/framework/spinners/UISequentialSpinItem.h"
#include "screens/framework/spinners/UISequentialSpinner.h"
#include "tests/support/EngineFixture.h"

namespace Zendra {
namespace {

// The first row holds the inputs, the second the expected plan. Distances are degrees for the
// wheel and steps for the row, and wholeStep is one full turn or round in that unit.
struct MotionCase {
    const char* name;
    float distance, duration, endSpeed, wholeStep;
    float plannedDistance, startSpeed;
};

TEST(SpinMotionTest, PlansTheDistanceTheStartSpeedAndStopsExactly) {
    // The start speed is 2 * distance / duration - endSpeed. For 45 over 3 s with end speed 100
    // that is -70, so one turn is added: 405 gives 270 - 100 = 170. The short row needs two
    // rounds, as 3 gives -8, 11 gives -2.67 and 19 gives 2.67. Exactly 0 needs no extra turn.
    const MotionCase cases[] = {
        {"8-item wheel, index 3, 20 turns", 45.0f * 163, 3, 1, 360, 7335, 4889},
        {"8-item row, index 3, 20 rounds", 163, 3, 1, 8, 163, 107.6667f},
        {"end speed too high for the distance", 45, 3, 100, 360, 405, 170},
        {"start speed exactly zero is kept", 150, 3, 100, 360, 150, 0},
        {"a row too short for its end speed", 3, 3, 10, 8, 19, 2.6667f},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SpinMotion m = SpinMotion::Plan(c.distance, c.duration, c.endSpeed, c.wholeStep);
        EXPECT_FLOAT_EQ(m.distance, c.plannedDistance);
        EXPECT_NEAR(m.startSpeed, c.startSpeed, 1e-3f);
        EXPECT_GE(m.startSpeed, 0);
        EXPECT_NEAR(m.DistanceAt(c.duration), c.plannedDistance, 1e-2f);
        EXPECT_NEAR(m.DistanceAt(0), 0, 1e-6f);
        // Never backwards: the distance only grows over the spin.
        float last = 0;
        for (int i = 1; i <= 30; ++i) {
            const float d = m.DistanceAt(c.duration * i / 30);
            EXPECT_GE(d, last - 1e-3f);
            last = d;
        }
    }
}

TEST(SpinMotionTest, TheRowHasCoveredEightyNineStepsAfterOneSecond) {
    const SpinMotion m = SpinMotion::Plan(163, 3, 1, 8);
    // The speed falls from 107.667 to 1 in 3 s, about 35.556 per second. After one second that
    // makes 107.667 - 17.778 = 89.889, cut to 89 whole steps.
    EXPECT_EQ(UISequentialSpinner<UISequentialSpinItem>::GetSpinDistance(1, m.accel, m.startSpeed), 89);
}

class WheelItem : public UIRotationalSpinItem {};

class SpinnerTest : public testing_support::EngineTest {
protected:
    using Wheel = UIRotationalSpinner<int>;
    using Row = UISequentialSpinner<UISequentialSpinItem>;

    Wheel* MakeWheel(int items) {
        engine::Entity* e = engine::Entity::Create("Wheel");
        auto* wheel = e->AddComponent<Wheel>();
        wheel->m_transSpinner = engine::Entity::Create("Disc", e)->transform();
        // Only the number of items matters to these tests, since it sets the size of a sector.
        wheel->m_lstItems.assign(items, 0);
        return wheel;
    }

    Row* MakeRow(int items) {
        engine::Entity* e = engine::Entity::Create("Row");
        auto* row = e->AddComponent<Row>();
        for (int i = 0; i < items; ++i) {
            auto* item = engine::Entity::Create("Item", e)->AddComponent<UISequentialSpinItem>();
            item->m_objSelected = engine::Entity::Create("Selected", item->entity());
            item->m_objRewarded = engine::Entity::Create("Rewarded", item->entity());
            // Both markers start switched off, so one that is found on was set by the spin.
            item->m_objSelected->SetActive(false);
            item->m_objRewarded->SetActive(false);
            row->m_lstItems.push_back(item);
        }
        return row;
    }

    // The counter is shared by all spinners of a test, so its expected values run on from one
    // spinner to the next.
    EventEx::On<> Counter() {
        return EventEx::On<>([this] { ++finished; });
    }

    int finished = 0;
};

TEST_F(SpinnerTest, TheWheelStopsOnTheChosenSectorAfterItsDuration) {
    Wheel* wheel = MakeWheel(8);
    wheel->Spin(3, Counter());
    Frames(90);  // 1.5 s: still turning, fast
    EXPECT_TRUE(wheel->isRunning());
    EXPECT_GT(wheel->angle(), 3000);
    EXPECT_LT(wheel->angle(), 7335);
    EXPECT_EQ(finished, 0);
    Frames(100);
    EXPECT_FALSE(wheel->isRunning());
    // Twenty turns of 8 sectors and 3 more are 163 sectors of 45 degrees, 7335 in all. Less the
    // 7200 of the whole turns, that leaves the disc at 135, the third sector.
    EXPECT_FLOAT_EQ(wheel->angle(), 7335);
    EXPECT_NEAR(wheel->m_transSpinner->localEulerAngles().z, 135, 1e-3f);
    EXPECT_EQ(finished, 1);
}

TEST_F(SpinnerTest, ASectorThatDoesNotDivideAWholeTurnStillLandsOnIt) {
    Wheel* wheel = MakeWheel(7);
    wheel->m_fSpinDuration = 0;
    wheel->Spin(2, Counter());
    // 142 sectors are 20 turns of 7 and 2 more. With no duration the wheel is there when Spin()
    // returns, so no frame is run.
    EXPECT_NEAR(wheel->angle(), 360.0f / 7 * 142, 1e-2f);
    EXPECT_EQ(finished, 1);
}

TEST_F(SpinnerTest, ShortListsAndZeroDurationsEndInTheSameStep) {
    Wheel* single = MakeWheel(1);
    // With one item there is nothing to choose, so the spin ends within the call, without turning,
    // although the duration is not zero.
    single->Spin(0, Counter());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(single->angle(), 0);

    Row* empty = MakeRow(0);
    empty->Spin(0, Counter());
    Frames(200);
    EXPECT_EQ(finished, 1);  // an empty row never finishes

    Row* row = MakeRow(8);
    row->m_fSpinDuration = 0;
    row->Spin(3, Counter());
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(row->currentIndex(), 3);
    EXPECT_TRUE(row->m_lstItems[3]->m_objRewarded->activeSelf());
    EXPECT_FALSE(row->m_lstItems[0]->m_objSelected->activeSelf());
}

TEST_F(SpinnerTest, TheHighlightRunsAlongTheRowAndMarksTheFinalItem) {
    Row* row = MakeRow(8);
    row->Spin(3, Counter());
    Frames(60);  // 1 s: 89 steps
    // 89 steps along 8 items are 11 rounds and one step, so the highlight is on index 1.
    EXPECT_EQ(row->currentIndex(), 1);
    EXPECT_TRUE(row->m_lstItems[1]->m_objSelected->activeSelf());
    Frames(130);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(row->currentIndex(), 3);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(row->m_lstItems[i]->m_objSelected->activeSelf()) << i;
        EXPECT_EQ(row->m_lstItems[i]->m_objRewarded->activeSelf(), i == 3) << i;
    }
}

TEST_F(SpinnerTest, ASpinThatWouldStartBackwardsAddsWholeTurnsAndStopsOnTheSameItem) {
    Wheel* wheel = MakeWheel(8);
    wheel->m_iMinSpinRound = 0;
    // A distance of 135 would need a start speed of 90 - 1000. Four turns are added: 1575 gives
    // 1050 - 1000 = 50, and the wheel still stops at 135.
    wheel->m_fSpinSpeed = 1000;
    wheel->Spin(3, Counter());
    float last = wheel->angle();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        EXPECT_GE(wheel->angle(), last);
        last = wheel->angle();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(wheel->m_transSpinner->localEulerAngles().z, 135, 1e-2f);

    Row* row = MakeRow(8);
    row->m_iMinSpinRound = 0;
    // Three steps give 2 - 50. Nine rounds make it 75 steps, where the start speed is exactly 0,
    // and 75 still ends on index 3.
    row->m_fSpinSpeed = 50;
    row->Spin(3, Counter());
    Frames(200);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(row->currentIndex(), 3);
}

TEST_F(SpinnerTest, ANewSpinOrADestroyedSpinnerEndsTheOldSpinSilently) {
    Wheel* wheel = MakeWheel(8);
    wheel->Spin(3, Counter());
    Frames(30);
    wheel->Spin(5, Counter());
    Frames(200);
    EXPECT_EQ(finished, 1);
    // The second spin is measured from zero, not from where the first was interrupted: 20 * 8 + 5
    // = 165 sectors.
    EXPECT_FLOAT_EQ(wheel->angle(), 45.0f * 165);

    Row* row = MakeRow(8);
    row->Spin(3, Counter());
    Wheel* other = MakeWheel(8);
    other->Spin(1, Counter());
    Frames(30);
    // Both spins are still under way here, so a callback from either would raise the count above
    // 1.
    engine.Destroy(row->entity());
    engine.Destroy(other->entity());
    Frames(200);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Zendra
