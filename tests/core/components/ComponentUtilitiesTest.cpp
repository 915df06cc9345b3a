/*
 * Runs small components inside a test engine whose frames are advanced by hand, and checks what
 * they did after an exact amount of time. A test creates entities, adds a component, sets its
 * fields, ticks, and then reads the outcome. Most steps are 0.25 s, which floating point holds
 * exactly, so limits such as "at least" and "more than" can be tested at the very frame where they
 * matter. Setting the time scale to 0 separates components that follow game time from those that
 * follow real time. That scale, the device's reachability and the network status are shared by all
 * tests, so those changing them have to put them back or set them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/components/Billboard.h"
#include "core/components/ChildMaker.h"
#include "core/components/DestroyTimer.h"
#include "core/components/IntervalProcessor.h"
#include "core/components/NetworkStatus.h"
#include "core/components/RandomAniPlayer.h"
#include "core/components/ScreenLook.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/device/Device.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Entity;
using engine::Vector3;

namespace {

// Adds a call counter and a helper for interval processors to the engine fixture. A new fixture
// object is built for each test, so the counter starts at 0.
class ComponentUtilitiesTest : public testing_support::EngineTest {
protected:
    // Several tests stop game time. Resetting the scale here works even if an assertion ends a
    // test early, so the next test does not start with its clock standing still.
    ~ComponentUtilitiesTest() override { engine::Time::setTimeScale(1.0f); }

    // A processor on its own entity whose listener counts the calls.
    IntervalProcessor* CountingProcessor(bool realtime) {
        // The interval is not set here, so the tests use the component's own, which their numbers
        // take to be 0.5 s.
        auto* processor = Entity::Create("Interval")->AddComponent<IntervalProcessor>();
        processor->setRealtime(realtime);
        processor->AddProcessor([this] { ++calls; });
        return processor;
    }

    int calls = 0;
};

}  // namespace

// --- IntervalProcessor ------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, AnIntervalCountsFromTheLastCallSoALateFrameIsNotMadeUp) {
    CountingProcessor(true);
    // Frame times 0.25, 0.5, 0.75: the first check fires, then the first frame at least 0.5 s later.
    Frames(3, 0.25);
    // The calls come at 0.25 and 0.75. At 0.5 only a quarter of a second has passed since the
    // first.
    EXPECT_EQ(calls, 2);
    engine.Tick(2.0);  // one late frame: one call, not three
    EXPECT_EQ(calls, 3);
    // The late frame ended at 2.75 and became the new starting point. This one, at 3.0, is too
    // early, and the next, at 3.25, is due.
    engine.Tick(0.25);
    EXPECT_EQ(calls, 3);
    engine.Tick(0.25);  // 0.5 s after the late frame
    EXPECT_EQ(calls, 4);
}

TEST_F(ComponentUtilitiesTest, GameTimeIntervalsStopWhileTheGameIsStillAndRealTimeOnesGoOn) {
    IntervalProcessor* game = CountingProcessor(false);
    int realCalls = 0;
    // This processor also carries the shared listener, so each of its calls raises both counters.
    // The separate count allows the share of the game-time processor to be worked out.
    CountingProcessor(true)->AddProcessor([&realCalls] { ++realCalls; });
    engine::Time::setTimeScale(0.0f);
    Frames(8, 0.25);
    // In real time the eight frames reach 2.0 s, with calls at 0.25, 0.75, 1.25 and 1.75. Game
    // time stands at 0, so after its first check the other processor never sees half a second
    // pass.
    EXPECT_EQ(calls, 1 + 4);  // the game-time one only at its first check; the real-time one 4 times
    EXPECT_EQ(realCalls, 4);
    EXPECT_FLOAT_EQ(game->currentTime(), 0.0f);
    engine::Time::setTimeScale(1.0f);
    Frames(2, 0.25);
    // Real time reaches 2.25, half a second after the last call at 1.75. Game time has moved from
    // 0 to 0.5, so both processors fire once more and the shared counter goes from 5 to 7.
    EXPECT_EQ(realCalls, 5);
    EXPECT_EQ(calls, 7);
}

TEST_F(ComponentUtilitiesTest, ListenersComeAndGoButPlacedOnesStay) {
    IntervalProcessor* processor = CountingProcessor(true);
    int placed = 0;
    processor->processors().AddPlacedListener([&placed] { ++placed; });
    // Kept in a variable because the same action must be passed again to remove it. Adding 10 per
    // call makes its part visible in the sum.
    IntervalProcessor::Action extra([this] { calls += 10; });
    processor->AddProcessor(extra);
    processor->AddProcessor(IntervalProcessor::Action());  // a null action is ignored
    engine.Tick(0.5);
    // One call of the counting listener and one of the extra action give 1 + 10.
    EXPECT_EQ(calls, 11);
    processor->RemoveProcessor(extra);
    engine.Tick(0.5);
    EXPECT_EQ(calls, 12);
    processor->ClearProcessor();
    engine.Tick(0.5);
    EXPECT_EQ(calls, 12);
    // Called in all three ticks, including the one after ClearProcessor, which therefore drops
    // only listeners added in code.
    EXPECT_EQ(placed, 3);
}

TEST_F(ComponentUtilitiesTest, CreateProcessorRunsOnGameTimeWithTheGivenActions) {
    // Without an entity there is nothing to attach to, so the result is null. A missing action
    // list is accepted further down and gives a processor without listeners.
    EXPECT_EQ(IntervalProcessor::CreateProcessor(nullptr, 1.0f, nullptr), nullptr);
    const std::vector<IntervalProcessor::Action> actions{[this] { ++calls; }, [this] { calls += 100; }};
    IntervalProcessor* processor = IntervalProcessor::CreateProcessor(Entity::Create("Timer"), 1.0f, &actions);
    ASSERT_NE(processor, nullptr);
    EXPECT_FALSE(processor->isRealtime());
    EXPECT_FLOAT_EQ(processor->interval(), 1.0f);
    IntervalProcessor* silent = IntervalProcessor::CreateProcessor(Entity::Create("Silent"), 1.0f, nullptr);
    EXPECT_EQ(silent->processors().listenerCount(), 0);
    Frames(4, 0.25);
    // The first check fires at 0.25 and the next call is not due before 1.25, so four frames run
    // each action once: 1 + 100.
    EXPECT_EQ(calls, 101);
}

// --- NetworkStatus ----------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, TheReachabilityIsReadAtWakeAndPolledInRealTime) {
    using engine::NetworkReachability;
    // Must be set before the component is added, since the value is read during AddComponent and
    // checked without a tick in between.
    engine::Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<NetworkReachability> seen;
    EventEx::On<NetworkReachability> observer([&seen](const NetworkReachability& r) { seen.push_back(r); });
    // The status is static and may hold a value from before. Starting from NotReachable makes the
    // reading at wake a real change, which the observer is told about.
    NetworkStatus::currentStatus.setValue(NetworkReachability::NotReachable);
    // The expected list has no NotReachable at its head, so joining with false must not report the
    // value already there.
    NetworkStatus::currentStatus.AddObserver(observer, false);

    Entity::Create("NetworkStatus")->AddComponent<NetworkStatus>();
    EXPECT_EQ(NetworkStatus::currentStatus.value(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(NetworkStatus::IsInstantiated());

    engine::Time::setTimeScale(0.0f);  // polling goes on while the game is paused
    Frames(4, 0.25);
    engine::Device::SetInternetReachability(NetworkReachability::NotReachable);
    // Half a second of real time is enough for the next poll to notice the change, although game
    // time stands still.
    Frames(2, 0.25);
    EXPECT_EQ(NetworkStatus::currentStatus.value(), NetworkReachability::NotReachable);
    Frames(8, 0.25);  // the same value read again tells nobody
    const std::vector<NetworkReachability> expected{NetworkReachability::ReachableViaLocalAreaNetwork,
                                                    NetworkReachability::NotReachable};
    EXPECT_EQ(seen, expected);

    // The status outlives this test, while the observer writes to a local vector. Left in place,
    // it would write to a destroyed object at the next change.
    NetworkStatus::currentStatus.DelObserver(observer);
    engine::Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

// --- DestroyTimer -----------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, ADestroyTimerActsOnceInTheFirstFrameMoreThanItsTimeAfterEnabling) {
    Entity* flash = Entity::Create("Flash");
    flash->AddComponent<DestroyTimer>();
    // The reference turns false once the entity is destroyed. The plain pointer must not be used
    // after that, so the checks go through this one.
    engine::Ref<Entity> watched(flash);
    Frames(4, 0.25);  // game time 1.0: not more than 1 s
    EXPECT_TRUE(watched);
    // Game time since enabling becomes 1.25, the first frame beyond the limit of 1 s.
    engine.Tick(0.25);
    EXPECT_FALSE(watched);
}

TEST_F(ComponentUtilitiesTest, ADeactivatingTimerRestartsWhenEnabledAgainAndAPauseHoldsIt) {
    Entity* hint = Entity::Create("Hint");
    // Switched off before the timer is added, so that both fields are set by the time it is
    // enabled and starts to count.
    hint->SetActive(false);
    auto* timer = hint->AddComponent<DestroyTimer>();
    timer->m_bDisable = true;
    timer->m_fTime = 0.5f;
    hint->SetActive(true);
    Frames(2, 0.25);
    EXPECT_TRUE(hint->activeSelf());
    // The two frames before reached exactly 0.5 s, which is not yet more than the limit. This one
    // makes it 0.75.
    engine.Tick(0.25);
    EXPECT_FALSE(hint->activeSelf());

    hint->SetActive(true);
    // Two seconds of real time pass while game time stands, so the timer must not run out.
    engine::Time::setTimeScale(0.0f);
    Frames(8, 0.25);
    EXPECT_TRUE(hint->activeSelf());
    engine::Time::setTimeScale(1.0f);
    // The count began anew at the second activation: 0.25 and 0.5 are not enough, 0.75 is. The
    // time used up in the first round is not carried over.
    Frames(3, 0.25);
    EXPECT_FALSE(hint->activeSelf());
    // With m_bDisable set the entity is only switched off and still exists, so it can be enabled
    // again.
    EXPECT_TRUE(engine::Ref<Entity>(hint));
}

// --- ChildMaker -------------------------------------------------------------------------------------------

namespace {

// Gives each test a list entity at a known position and a maker bound to the "Row" template. The
// engine belongs to the base class, so it already exists when this constructor registers
// templates.
class ChildMakerTest : public testing_support::EngineTest {
protected:
    ChildMakerTest() {
        engine.RegisterTemplate("Row", [](Entity* parent) {
            Entity* row = Entity::Create("Row", parent);
            // An offset from the parent: with the list at height 200 a row ends up at 160 in world
            // space.
            row->transform()->setLocalPosition(Vector3(0, -40, 0));
            row->AddComponent<engine::Label>()->setText("row");
            return row;
        });
        // Has no label, which allows the case where a copy is made but the wanted component is not
        // found.
        engine.RegisterTemplate("Blank", [](Entity* parent) { return Entity::Create("Blank", parent); });
        list = Entity::Create("List");
        list->transform()->setPosition(Vector3(100, 200, 0));
        maker = ChildMaker::CreateChildMaker(list, "Row");
    }

    Entity* list = nullptr;
    ChildMaker* maker = nullptr;
};

}  // namespace

TEST_F(ChildMakerTest, ChildrenComeFromTheTemplateWithTheirOwnLocalPlacement) {
    EXPECT_EQ(ChildMaker::CreateChildMaker(nullptr, "Row"), nullptr);
    EXPECT_EQ(ChildMaker::CreateChildMaker(list, ""), nullptr);
    ASSERT_NE(maker, nullptr);

    engine::Label* first = maker->CreateChild<engine::Label>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), list->transform());
    // The sum of the list's (100, 200, 0) and the row's (0, -40, 0). Dropping the template's own
    // offset would put the row at 200.
    EXPECT_TRUE(testing_support::Near(first->transform()->position(), Vector3(100, 160, 0)));
    maker->CreateChild<engine::Label>();
    EXPECT_EQ(maker->childCount(), 2);
    EXPECT_EQ(maker->GetChild<engine::Label>(1)->text(), "row");
    // Two children make 0 and 1 the valid indexes. Outside them the result is null and not an
    // exception.
    EXPECT_EQ(maker->GetChild<engine::Label>(2), nullptr);
    EXPECT_EQ(maker->GetChild<engine::Label>(-1), nullptr);

    // A copy without the component, and a template that does not exist, give none.
    EXPECT_EQ(maker->CreateChild<engine::Label>("Blank"), nullptr);
    // The caller received null, yet the blank copy remains as a child and is counted. An unknown
    // or empty template name adds nothing.
    EXPECT_EQ(maker->childCount(), 3);
    EXPECT_EQ(maker->CreateChild<engine::Label>("Missing"), nullptr);
    EXPECT_EQ(maker->CreateChild<engine::Label>(""), nullptr);
    EXPECT_EQ(maker->childCount(), 3);
}

TEST_F(ChildMakerTest, ClearingLeavesNoChildAtOnceSoANewOneIsTheOnlyOne) {
    maker->CreateChild<engine::Label>();
    engine::Ref<engine::Label> old(maker->CreateChild<engine::Label>());
    // Takes the children off the list immediately, while their destruction waits for the end of
    // the frame. Code that refills the list in the same frame therefore counts only the new rows.
    maker->ClearChildren();
    EXPECT_EQ(maker->childCount(), 0);
    ASSERT_TRUE(old);  // gone at the end of the frame
    // The detached row keeps its place in the world. Had its local offset been kept instead, it
    // would jump to (0, -40, 0) for the rest of the frame.
    EXPECT_TRUE(testing_support::Near(old->transform()->position(), Vector3(100, 160, 0)));
    maker->CreateChild<engine::Label>();
    EXPECT_EQ(maker->childCount(), 1);
    // Ends the frame, so the old row is destroyed. The new one must survive this.
    engine.Tick(0.1);
    EXPECT_FALSE(old);
    EXPECT_EQ(maker->childCount(), 1);
}

TEST_F(ChildMakerTest, APositionCanBeKeptAndPutBack) {
    list->transform()->setLocalPosition(Vector3(1, 2, 3));
    // Keeps the local position at this moment. It must come before the move, since restoring gives
    // back what was held here.
    maker->BackupPosition();
    list->transform()->setLocalPosition(Vector3(9, 9, 9));
    maker->RestorePosition();
    EXPECT_EQ(list->transform()->localPosition(), Vector3(1, 2, 3));
}

// --- RandomAniPlayer --------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, AnAnimationStartsAfterItsDelayInTheChosenClock) {
    Entity* gameClock = Entity::Create("Sparkle");
    auto* gameAnimator = gameClock->AddComponent<engine::Animator>();
    auto* gamePlayer = gameClock->AddComponent<RandomAniPlayer>();
    // Equal bounds leave no room for chance, so the delay is exactly 1 s of game time.
    gamePlayer->m_delayMin = gamePlayer->m_delayMax = 1.0f;

    Entity* realClock = Entity::Create("Glow");
    auto* realAnimator = realClock->AddComponent<engine::Animator>();
    auto* realPlayer = realClock->AddComponent<RandomAniPlayer>();
    // This delay is really drawn from a range, so the checks below are placed before its lower and
    // after its upper bound.
    realPlayer->m_delayMin = 0.5f;
    realPlayer->m_delayMax = 0.75f;
    realPlayer->m_unscaledTime = true;

    // No animation player on the entity: nothing to hold back, and nothing fails.
    Entity::Create("Plain")->AddComponent<RandomAniPlayer>();

    engine::Time::setTimeScale(0.0f);
    // Only 0.25 s have passed, less than either delay, so both animators must be held back.
    engine.Tick(0.25);
    EXPECT_FALSE(gameAnimator->enabled());
    EXPECT_FALSE(realAnimator->enabled());
    // Real time is now 1.25 s, beyond the longest possible delay of 0.75. The other player follows
    // game time, which has not moved.
    Frames(4, 0.25);
    EXPECT_TRUE(realAnimator->enabled());
    EXPECT_FALSE(gameAnimator->enabled());
    engine::Time::setTimeScale(1.0f);
    // Adds 1.25 s of game time, which exceeds the fixed delay of 1 s.
    Frames(5, 0.25);
    EXPECT_TRUE(gameAnimator->enabled());
}

// --- Billboard --------------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, ABillboardFacesTheMainCameraAfterTheUpdates) {
    Entity* cameraEntity = Entity::Create("Main Camera");
    auto* camera = cameraEntity->AddComponent<engine::Camera>();
    camera->setMainTagged(true);
    // Turns the camera away from its default direction, so a billboard that was never rotated
    // could not pass by accident.
    cameraEntity->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));
    const Vector3 cameraForward = cameraEntity->transform()->forward();

    auto* facing = Entity::Create("Name Tag")->AddComponent<Billboard>();
    auto* reverse = Entity::Create("Back Tag")->AddComponent<Billboard>();
    reverse->reverseFace = true;
    // The axis is taken relative to the camera, so this billboard's up direction must follow the
    // camera's right and not the world's.
    reverse->axis = Billboard::Axis::right;
    engine.Tick(0.1);

    // By default a billboard looks against the camera's viewing direction, while reverseFace makes
    // it look the same way. The camera is turned only about the vertical axis, so up stays (0, 1,
    // 0).
    EXPECT_TRUE(testing_support::Near(facing->transform()->forward(), -cameraForward));
    EXPECT_TRUE(testing_support::Near(facing->transform()->up(), Vector3(0, 1, 0)));
    EXPECT_TRUE(testing_support::Near(reverse->transform()->forward(), cameraForward));
    EXPECT_TRUE(testing_support::Near(reverse->transform()->up(), cameraEntity->transform()->right()));
}

TEST_F(ComponentUtilitiesTest, ABillboardWithoutCameraStaysAsItIs) {
    auto* tag = Entity::Create("Tag")->AddComponent<Billboard>();
    // A rotation unlike the default one, so that a reset to no rotation would be noticed as well.
    tag->transform()->setRotation(engine::Quaternion::Euler(10, 20, 30));
    const engine::Quaternion before = tag->transform()->rotation();
    engine.Tick(0.1);
    EXPECT_TRUE(testing_support::Near(tag->transform()->rotation(), before));
}

TEST(BillboardAxisTest, EveryAxisHasItsUnitVectorAndAnythingElseIsUp) {
    // The last row uses 9, which is not a named axis, and must fall back to up like the first row.
    const std::vector<std::pair<Billboard::Axis, Vector3>> table{
        {Billboard::Axis::up, {0, 1, 0}},     {Billboard::Axis::down, {0, -1, 0}},
        {Billboard::Axis::left, {-1, 0, 0}},  {Billboard::Axis::right, {1, 0, 0}},
        {Billboard::Axis::forward, {0, 0, 1}}, {Billboard::Axis::back, {0, 0, -1}},
        {static_cast<Billboard::Axis>(9), {0, 1, 0}}};
    for (const auto& [axis, vector] : table) EXPECT_EQ(Billboard::GetAxis(axis), vector) << static_cast<int>(axis);
}

// --- ScreenLook -------------------------------------------------------------------------------------------

TEST_F(ComponentUtilitiesTest, ScreenLookScalesAnInputByItsSensitivity) {
    auto* look = Entity::Create("Look")->AddComponent<ScreenLook>();
    // Before anything is set, the sensitivity is neutral and the input passes unchanged.
    EXPECT_EQ(look->ApplySensitivity(engine::Vector2(3, -4)), engine::Vector2(3, -4));
    look->Sensitivity = engine::Vector2(0.5f, 2.0f);
    // Each component has its own factor: 3 * 0.5 = 1.5 and -4 * 2 = -8, with the sign kept.
    EXPECT_EQ(look->ApplySensitivity(engine::Vector2(3, -4)), engine::Vector2(1.5f, -8.0f));
}
