/*
 * Runs routines on a SequenceHost, on a ManagedSequence and through the extension functions, and
 * checks what a start returns, how often the finish callback runs and when the runner is idle
 * again. The routines come from Yields and ActsFirst; their first step runs inside the start call,
 * and Frames drives the later ones, one step a frame. Callbacks and routines hold references to
 * counters in the test body, so the counters have to outlive them. The last group leaves the
 * engine out and steps several routines by hand through MoveNext.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/routines/ManagedSequence.h"
#include "core/routines/SequenceHost.h"
#include "core/routines/SequenceHostExtension.h"
#include "engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

namespace {

class SequenceHostTest : public testing_support::EngineTest {
protected:
    // The base fixture is constructed before this body runs, so the entity and its host are
    // created with the engine fixture already in place.
    SequenceHostTest() {
        owner = engine::Entity::Create("owner");
        host = owner->AddComponent<SequenceHost>();
    }
    // Counts calls instead of setting a flag, so a callback that runs twice shows up as 2. The
    // counter is captured by reference.
    EventEx::On<> Count(int& n) {
        return EventEx::On<>([&n] { ++n; });
    }
    // Plain pointers that dangle once a test destroys the entity or the host. Tests that do so ask
    // an engine::Ref instead, or stop using them.
    engine::Entity* owner;
    SequenceHost* host;
};

// Adds to steps once before each yield and once after the last, so a full run takes times + 1
// steps. With times = 2, the start call makes the first step and two frames make the other two.
engine::Routine Yields(int& steps, int times, engine::YieldValue what = {}) {
    for (int i = 0; i < times; ++i) {
        ++steps;
        // A wait is yielded as itself, so a test can see whether the host honours it; whatever
        // else the variant holds is yielded as nullptr.
        if (std::holds_alternative<engine::WaitForSeconds>(what))
            co_yield std::get<engine::WaitForSeconds>(what);
        else
            co_yield nullptr;
    }
    ++steps;
}

// With times = 0 there is no yield, so the body ends during the start call. The returned handle is
// empty although the routine ran in full and its callback was called.
TEST_F(SequenceHostTest, RoutineEndingInItsFirstStepFinishesInsideStartCo) {
    int steps = 0, finished = 0;
    EXPECT_FALSE(host->StartCo(Yields(steps, 0), Count(finished)));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(host->isRunning());
}

TEST_F(SequenceHostTest, StepsOncePerFrameIgnoringYieldedWaitsAndFinishesOnce) {
    int steps = 0, finished = 0;
    EXPECT_TRUE(host->StartCo(Yields(steps, 2, engine::WaitForSeconds{2}), Count(finished)));
    EXPECT_TRUE(host->isRunning());
    EXPECT_EQ(steps, 1);
    // The second step comes after one frame and the third, which ends the routine, after the next.
    // The callback runs in that same frame.
    Frames(1);
    EXPECT_EQ(steps, 2);  // the two-second wait is not honoured
    Frames(1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(host->isRunning());
    host->StopCo(true);  // after a natural end nothing is held
    EXPECT_EQ(finished, 1);
}

TEST_F(SequenceHostTest, SecondStartIsRefusedAndTheFirstGoesOn) {
    int a = 0, b = 0, finishedA = 0, finishedB = 0;
    host->StartCo(Yields(a, 2), Count(finishedA));
    // The refused routine does not get as far as its first step (b stays 0), and its callback is
    // dropped, not queued for later.
    EXPECT_FALSE(host->StartCo(Yields(b, 2), Count(finishedB)));
    EXPECT_TRUE(log.Contains("is still running. failed StartSequence("));
    Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(finishedA, 1);
    EXPECT_EQ(finishedB, 0);
}

TEST_F(SequenceHostTest, StopRunsTheCallbackOnlyWhenAskedAndOnlyOnce) {
    int steps = 0, finished = 0;
    host->StopCo(true);  // idle: nothing
    host->StartCo(Yields(steps, 5), Count(finished));
    // Stopping without the callback also discards it: the later stop with true brings the count to
    // 1, which belongs to the second routine alone.
    host->StopCo(false);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(host->isRunning());
    host->StartCo(Yields(steps, 5), Count(finished));
    host->StopCo(true);
    host->StopCo(true);
    EXPECT_EQ(finished, 1);
    Frames(2);
    EXPECT_EQ(finished, 1);
}

// The callback starts a new routine from within StopCo. This works if the host is idle and has let
// go of the old callback before calling it; clearing afterwards would wipe the callback just
// stored by the nested start.
TEST_F(SequenceHostTest, CallbackThatStartsTheNextRoutineKeepsItsCallback) {
    int steps = 0, second = 0;
    host->StartCo(Yields(steps, 5), EventEx::On<>([&] { host->StartCo(Yields(steps, 5), Count(second)); }));
    host->StopCo(true);
    EXPECT_TRUE(host->isRunning());
    host->StopCo(true);
    EXPECT_EQ(second, 1);
}

// The result of a start speaks for the routine passed in, not for the host. The outer routine has
// ended, so its handle is empty, while isRunning is true because of the chained one.
TEST_F(SequenceHostTest, FinishedAtOnceAnswersNoneEvenWhenItsCallbackStartedTheNext) {
    int steps = 0, second = 0;
    auto chain = EventEx::On<>([&] { host->StartCo(Yields(steps, 5), Count(second)); });
    EXPECT_FALSE(host->StartCo(Yields(steps, 0), chain));
    EXPECT_TRUE(host->isRunning());
    host->StopCo(true);  // the chained routine keeps its own callback
    EXPECT_EQ(second, 1);

    ManagedSequence sequence;
    int third = 0;
    auto managedChain =
        EventEx::On<>([&] { sequence.StartSequence(host, Yields(steps, 5), Count(third)); });
    EXPECT_FALSE(sequence.StartSequence(host, Yields(steps, 0), managedChain));
    EXPECT_TRUE(sequence.isRunning());
    // StopSequence without a second argument runs the callback, which is how third reaches 1.
    sequence.StopSequence(host);
    EXPECT_EQ(third, 1);
}

TEST_F(SequenceHostTest, DisablingStopsWithoutCallbackAndAcceptsANewStart) {
    int steps = 0, finished = 0;
    host->StartCo(Yields(steps, 5), Count(finished));
    // Deactivating the entity ends the routine for good: after reactivation two more frames leave
    // steps at 1.
    owner->SetActive(false);
    owner->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(host->isRunning());
    EXPECT_TRUE(host->StartCo(Yields(steps, 1)));
}

TEST_F(SequenceHostTest, ThrowingRoutineReturnsTheHostToIdleWithoutCallback) {
    int finished = 0;
    // The yield comes before the throw so that the exception leaves a step driven by Frames, not
    // the start call. It ends up in the log and does not reach the test.
    auto failing = []() -> engine::Routine {
        co_yield nullptr;
        throw std::runtime_error("card flight failed");
    };
    host->StartCo(failing(), Count(finished));
    Frames(1);
    EXPECT_FALSE(host->isRunning());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains("card flight failed"));
    int steps = 0;
    EXPECT_TRUE(host->StartCo(Yields(steps, 1)));
}

TEST_F(SequenceHostTest, WaitsPollGameOrUnscaledTime) {
    int gameDone = 0, unscaledDone = 0;
    // A host holds one routine at a time, so the two waits that run side by side need a host each.
    auto* other = owner->AddComponent<SequenceHost>();
    // A wait of zero or less ends in its first step, so both callbacks have already run when the
    // starts return.
    EXPECT_FALSE(host->StartCo(SequenceHost::CoWaitForSeconds(0), Count(gameDone)));
    EXPECT_FALSE(host->StartCo(SequenceHost::CoWaitForSeconds(-1), Count(gameDone)));
    EXPECT_EQ(gameDone, 2);
    engine::Time::setTimeScale(0);
    host->StartCo(SequenceHost::CoWaitForSeconds(1), Count(gameDone));
    other->StartCo(SequenceHost::CoWaitForUnscaledSeconds(1), Count(unscaledDone));
    // Ten frames of 0.125 s make 1.25 s of unscaled time, enough for the one-second wait, while
    // game time stands still at scale 0.
    Frames(10, 0.125);
    EXPECT_EQ(gameDone, 2);
    EXPECT_EQ(unscaledDone, 1);
    engine::Time::setTimeScale(1);
    // Eight frames of 0.125 s add up to exactly 1 s, since 0.125 has an exact binary form and the
    // sum picks up no rounding error.
    Frames(8, 0.125);
    EXPECT_EQ(gameDone, 3);
}

TEST_F(SequenceHostTest, ExtensionCreatesTheHostOnFirstUse) {
    class Mover : public engine::Component {
    public:
        engine::Ref<SequenceHost> m_move;
    };
    auto* mover = owner->AddComponent<Mover>();
    // An empty reference counts as not running, so callers can ask before the first start.
    EXPECT_FALSE(SequenceHostExtension::IsRunning(mover->m_move));
    int steps = 0;
    // The reference is passed in to be filled: the call adds a host to the mover's entity and
    // stores it in m_move. Stopping leaves that host in place for the next start.
    SequenceHostExtension::SafeStartCo(mover, mover->m_move, Yields(steps, 3));
    ASSERT_TRUE(mover->m_move);
    EXPECT_TRUE(SequenceHostExtension::IsRunning(mover->m_move));
    SequenceHost* first = mover->m_move.get();
    SequenceHostExtension::SafeStopCo(mover, mover->m_move, false);
    EXPECT_EQ(mover->m_move.get(), first);
    EXPECT_FALSE(SequenceHostExtension::IsRunning(mover->m_move));
}

TEST_F(SequenceHostTest, ExtensionOnAnEntityBeingDestroyedStartsNothing) {
    // A mover whose OnDestroy still asks for a tween: its entity takes no new host by then.
    class Mover : public engine::Component {
    public:
        explicit Mover(int& started) : m_started(started) {}

    protected:
        void OnDestroy() override {
            int steps = 0;
            m_started = SequenceHostExtension::SafeStartCo(this, m_move, Yields(steps, 3)) ? 1 : 0;
            // The failed start left m_move empty, so this also checks that stopping accepts a
            // reference without a host.
            SequenceHostExtension::SafeStopCo(this, m_move, true);
        }

    private:
        engine::Ref<SequenceHost> m_move;
        int& m_started;
    };
    // Starts at -1 so that an OnDestroy that did not run differs from one whose start was refused,
    // which writes 0.
    int started = -1;
    owner->AddComponent<Mover>(started);
    engine.DestroyImmediate(owner);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(log.Contains("which is being destroyed", engine::LogLevel::Error));
    EXPECT_EQ(engine.entityCount(), 0);
}

TEST_F(SequenceHostTest, ManagedSequenceRunsOnTheGivenHostAndDoesNotWatchIt) {
    ManagedSequence sequence;
    int steps = 0, finished = 0;
    // A null host is refused with an empty handle and leaves the sequence free for the next start.
    EXPECT_FALSE(sequence.StartSequence(nullptr, Yields(steps, 1)));
    sequence.StartSequence(host, Yields(steps, 3), Count(finished));
    EXPECT_FALSE(sequence.StartSequence(host, Yields(steps, 3)));
    EXPECT_TRUE(log.Contains("owner.Coroutine#"));
    // The host stops the routine on its own: the sequence still counts as running.
    owner->SetActive(false);
    owner->SetActive(true);
    EXPECT_TRUE(sequence.isRunning());
    EXPECT_FALSE(sequence.StartSequence(host, Yields(steps, 3)));
    // The sequence still holds the callback although the host dropped the routine, so this stop
    // runs it and makes the sequence idle again.
    sequence.StopSequence(host);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sequence.isRunning());
}

TEST_F(SequenceHostTest, ManagedWaitAlwaysYieldsOnceForAPositiveTime) {
    engine::Routine zero = ManagedSequence::CoWaitForSeconds(0);
    EXPECT_FALSE(zero.MoveNext());
    // 0.001 s is shorter than a frame, yet the first MoveNext still yields. The routine is stepped
    // by hand; Frames just moves the clock.
    engine::Routine tiny = ManagedSequence::CoWaitForSeconds(0.001f);
    EXPECT_TRUE(tiny.MoveNext());
    Frames(1);
    EXPECT_FALSE(tiny.MoveNext());
}

// Runs `act` in its first step, then goes on for two more frames.
engine::Routine ActsFirst(std::function<void()> act) {
    // A coroutine can be destroyed only while suspended, so when act stops its own runner, the
    // coroutine still has to live on until the next co_yield. The function is a by-value parameter
    // and so lives in the coroutine frame.
    act();
    co_yield nullptr;
    co_yield nullptr;
}

// The order matters: FirstStepName uses the values as indexes into its table of names.
enum class FirstStep { DeactivatesTheEntity, DisablesTheHost, DestroysTheHost, DestroysTheEntity };

// A card that hides itself before its flight, a popup that closes at once: the engine stops the routine
// inside the start call.
class FirstStepStopsTheHostTest : public SequenceHostTest,
                                  public testing::WithParamInterface<std::tuple<FirstStep, bool>> {
protected:
    void Act(FirstStep step) {
        switch (step) {
            case FirstStep::DeactivatesTheEntity:
                owner->SetActive(false);
                break;
            case FirstStep::DisablesTheHost:
                host->setEnabled(false);
                break;
            case FirstStep::DestroysTheHost:
                engine.DestroyImmediate(host);
                break;
            case FirstStep::DestroysTheEntity:
                engine.DestroyImmediate(owner);
                break;
        }
    }
};

TEST_P(FirstStepStopsTheHostTest, TheRunnerGoesBackToIdleAndTakesANewStart) {
    auto [step, managed] = GetParam();
    // The reference turns empty when the host is destroyed, so it can be tested where the raw
    // pointer would dangle.
    engine::Ref<SequenceHost> on = host;
    ManagedSequence sequence;
    // Reads `on` at each call, so the same lambda works after `on` has been pointed at a new host.
    auto start = [&](engine::Routine routine, EventEx::On<> onFinished) {
        return managed ? sequence.StartSequence(on.get(), std::move(routine), onFinished)
                       : on->StartCo(std::move(routine), onFinished);
    };
    auto running = [&] { return managed ? sequence.isRunning() : on->isRunning(); };
    int finished = 0, steps = 0;
    EXPECT_FALSE(start(ActsFirst([this, step] { Act(step); }), Count(finished)));
    EXPECT_EQ(finished, 0);
    if (step == FirstStep::DestroysTheHost || step == FirstStep::DestroysTheEntity) {
        EXPECT_FALSE(on);
        if (!managed) return;  // nothing is left to ask; the start wrote nothing into the freed host
        EXPECT_FALSE(sequence.isRunning());
        // The sequence does not belong to the destroyed host, so it has to accept another one.
        on = engine::Entity::Create("next host")->AddComponent<SequenceHost>();
    } else {
        ASSERT_TRUE(on);
        EXPECT_FALSE(running());
        // Undoes both kinds of stop whichever one was used. Coming back to life must not resume
        // the old routine.
        owner->SetActive(true);
        host->setEnabled(true);
        EXPECT_FALSE(running());
    }
    EXPECT_TRUE(start(Yields(steps, 2), Count(finished)));
    EXPECT_TRUE(running());
    Frames(3);
    EXPECT_EQ(steps, 3);
    // The count of 1 comes from the new routine; the one stopped in its first step stays silent to
    // the end.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(running());
}

std::string FirstStepName(const testing::TestParamInfo<std::tuple<FirstStep, bool>>& info) {
    static const char* steps[] = {"DeactivatesTheEntity", "DisablesTheHost", "DestroysTheHost",
                                  "DestroysTheEntity"};
    // The suffix keeps the two runs of a step apart, since test names within a suite must be
    // unique. Four steps with two runners give eight tests.
    return std::string(steps[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "_ManagedSequence" : "_SequenceHost");
}

INSTANTIATE_TEST_SUITE_P(
    SequenceHostAndManagedSequence, FirstStepStopsTheHostTest,
    testing::Combine(testing::Values(FirstStep::DeactivatesTheEntity, FirstStep::DisablesTheHost,
                                     FirstStep::DestroysTheHost, FirstStep::DestroysTheEntity),
                     testing::Bool()),
    FirstStepName);

TEST_F(SequenceHostTest, ManagedSequenceWhoseOwnerGoesInTheFirstStepIsNotWrittenInto) {
    class Holder : public engine::Component {
    public:
        ManagedSequence sequence;
    };
    for (bool ownerIsTheHost : {true, false}) {
        SCOPED_TRACE(ownerIsTheHost);
        auto* holder = engine::Entity::Create("holder")->AddComponent<Holder>();
        engine::Component* on = ownerIsTheHost ? static_cast<engine::Component*>(holder) : host;
        int finished = 0;
        // The holder, and the sequence inside it, is destroyed while StartSequence is still
        // running on that sequence. The call then has to finish without touching its members; the
        // handle is returned by value.
        engine::RoutineHandle handle = holder->sequence.StartSequence(
            on, ActsFirst([this, holder] { engine.DestroyImmediate(holder); }), Count(finished));
        // On a host that stays, the routine goes on and finishes; on the owner itself it was stopped.
        EXPECT_EQ(static_cast<bool>(handle), !ownerIsTheHost);
        Frames(3);
        EXPECT_EQ(finished, ownerIsTheHost ? 0 : 1);
    }
}

}  // namespace

#include "core/collections/EnumerableExtensions.h"

namespace {

TEST(StepTogetherTest, WaitEndsWhenTheLastRoutineHasEndedSteppingAllEachPass) {
    int a = 0, b = 0, c = 0;
    // These take 2, 4 and 6 steps, so the combined wait must last as long as rc and go on stepping
    // past the ones that have ended.
    engine::Routine ra = Yields(a, 1), rb = Yields(b, 3), rc = Yields(c, 5);
    std::vector<engine::Routine*> all{&ra, &rb, &rc};
    engine::Routine wait = EnumerableExtensions::CoWaitEnumerators(&all);
    int steps = 0;
    while (wait.MoveNext()) ++steps;
    // Five passes return true and the sixth, in which rc ends, returns false, hence the + 1.
    EXPECT_EQ(steps + 1, 6);  // ends in its sixth step
    EXPECT_EQ(c, 6);
    EXPECT_FALSE(EnumerableExtensions::MoveNext(&all));  // all ended: stepped once more, false

    std::vector<engine::Routine*> none;
    engine::Routine empty = EnumerableExtensions::CoWaitEnumerators(&none);
    EXPECT_FALSE(empty.MoveNext());
    // The coroutine body does not run until the first MoveNext, so the null argument is reported
    // there.
    engine::Routine missing = EnumerableExtensions::CoWaitEnumerators(nullptr);  // creating never fails
    EXPECT_THROW(missing.MoveNext(), std::invalid_argument);
    std::vector<engine::Routine*> holey{&ra, nullptr};
    EXPECT_THROW(EnumerableExtensions::MoveNext(&holey), std::invalid_argument);
}

}  // namespace
