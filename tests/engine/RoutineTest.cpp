#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

struct Steps {
    std::vector<std::string> seen;
};

Routine Counting(Steps& s, int yields) {
    for (int i = 0; i < yields; ++i) {
        s.seen.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
    }
    s.seen.push_back("end@" + std::to_string(Time::frameCount()));
}

Routine Waiting(Steps& s, YieldValue wait) {
    s.seen.push_back("before@" + std::to_string(Time::frameCount()));
    if (auto* w = std::get_if<WaitForSeconds>(&wait)) co_yield *w;
    if (auto* w = std::get_if<WaitForSecondsRealtime>(&wait)) co_yield *w;
    if (std::holds_alternative<WaitForEndOfFrame>(wait)) co_yield WaitForEndOfFrame{};
    s.seen.push_back("after@" + std::to_string(Time::frameCount()));
}

class RoutineTest : public testing_support::EngineTest {
protected:
    RoutineTest() { host = Entity::Create("host")->AddComponent<Host>(); }
    Host* host;
    Steps s;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    RoutineHandle h = host->StartCoroutine(Counting(s, 2));
    EXPECT_TRUE(h);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"step0@0"}));
    Frames(1);
    Frames(1);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"step0@0", "step1@1", "end@2"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepGivesAnEmptyHandle) {
    EXPECT_FALSE(host->StartCoroutine(Counting(s, 0)));
    EXPECT_EQ(s.seen, (std::vector<std::string>{"end@0"}));
}

TEST_F(RoutineTest, GameSecondsStandStillWhilePausedRealSecondsDoNot) {
    Steps real;
    host->StartCoroutine(Waiting(s, WaitForSeconds{1}));
    host->StartCoroutine(Waiting(real, WaitForSecondsRealtime{1}));
    Time::setTimeScale(0);
    Frames(20, 0.125);
    EXPECT_EQ(s.seen.size(), 1u);
    EXPECT_EQ(real.seen, (std::vector<std::string>{"before@0", "after@8"}));
    Time::setTimeScale(1);
    Frames(7, 0.125);
    EXPECT_EQ(s.seen.size(), 1u);
    Frames(1, 0.125);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"before@0", "after@28"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    class Starter : public Component {
    public:
        Steps* steps = nullptr;

    protected:
        void Update() override {
            if (Time::frameCount() == 2) StartCoroutine(Waiting(*steps, WaitForEndOfFrame{}));
        }
    };
    auto* starter = Entity::Create("s")->AddComponent<Starter>();
    starter->steps = &s;
    Frames(2);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"before@2", "after@2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    auto outer = [](Steps& s) -> Routine {
        s.seen.push_back("outer");
        co_yield Counting(s, 2);
        s.seen.push_back("outer-after@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(outer(s));
    Frames(3);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"outer", "step0@0", "step1@1", "end@2", "outer-after@2"}));
}

TEST_F(RoutineTest, AsyncWaitGoesOnOnceDoneAndAtOnceWhenAlreadyDone) {
    struct Flag : IAsyncWait {
        bool done = false;
        bool isDone() const override { return done; }
    };
    auto pending = std::make_shared<Flag>();
    auto finished = std::make_shared<Flag>();
    finished->done = true;
    auto waiter = [](Steps& s, std::shared_ptr<Flag> a, std::shared_ptr<Flag> b) -> Routine {
        co_yield std::static_pointer_cast<IAsyncWait>(b);
        s.seen.push_back("b@" + std::to_string(Time::frameCount()));
        co_yield std::static_pointer_cast<IAsyncWait>(a);
        s.seen.push_back("a@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(waiter(s, pending, finished));
    Frames(2);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"b@0"}));
    pending->done = true;
    Frames(1);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"b@0", "a@3"}));
}

// A routine's locals hold what it waits on (a motion, a request): stopped from outside a step, they go
// before the next frame, so nothing they hold runs on for a frame.
TEST_F(RoutineTest, AStoppedRoutinesLocalsGoAtOnce) {
    struct Held {
        bool* gone;
        ~Held() { *gone = true; }
    };
    auto holding = [](bool* gone) -> Routine {
        const Held held{gone};
        for (;;) co_yield nullptr;
    };
    bool byHandle = false, byDisable = false;
    RoutineHandle h = host->StartCoroutine(holding(&byHandle));
    host->StopCoroutine(h);
    EXPECT_TRUE(byHandle);
    host->StartCoroutine(holding(&byDisable));
    host->setEnabled(false);
    EXPECT_TRUE(byDisable);
}

TEST_F(RoutineTest, StopByHandleOnDisableAndOnDestroy) {
    RoutineHandle h = host->StartCoroutine(Counting(s, 10));
    host->StopCoroutine(h);
    Frames(2);
    EXPECT_EQ(s.seen.size(), 1u);

    Steps a, b;
    host->StartCoroutine(Counting(a, 10));
    host->setEnabled(false);
    Frames(2);
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_FALSE(host->StartCoroutine(Counting(b, 10)));  // refused while disabled
    EXPECT_TRUE(log.Contains("couldn't be started"));
    host->setEnabled(true);
    Frames(1);
    EXPECT_EQ(a.seen.size(), 1u);  // not resumed

    Steps c;
    host->StartCoroutine(Counting(c, 10));
    engine.Destroy(host->entity());
    Frames(3);
    EXPECT_EQ(c.seen.size(), 2u);  // one step in the frame whose end destroyed it
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, ThrowingRoutineIsEndedAndLogged) {
    auto failing = [](Steps& s) -> Routine {
        s.seen.push_back("one");
        co_yield nullptr;
        throw std::runtime_error("broken step");
    };
    RoutineHandle h = host->StartCoroutine(failing(s));
    Frames(1);
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_TRUE(log.Contains("broken step"));
    Frames(2);
    EXPECT_EQ(s.seen.size(), 1u);
}

TEST_F(RoutineTest, SteppedByHand) {
    Routine r = Counting(s, 1);
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Current()));
    EXPECT_FALSE(r.MoveNext());
    EXPECT_FALSE(r.MoveNext());
    EXPECT_THROW(r.Reset(), std::logic_error);
}

// A routine awaited in place: its steps are the parent's, and the parent goes on in the step it ends in.
TEST_F(RoutineTest, AwaitedRoutineRunsInPlaceAndItsParentGoesOnInTheSameFrame) {
    auto outer = [](Steps& s) -> Routine {
        co_await Counting(s, 0);  // ends at once: no frame passes
        s.seen.push_back("between@" + std::to_string(Time::frameCount()));
        Routine named = Counting(s, 2);
        co_await named;
        s.seen.push_back("after@" + std::to_string(Time::frameCount()));
        co_await named;  // an ended routine goes on at once
        co_await Routine();
        s.seen.push_back("last@" + std::to_string(Time::frameCount()));
    };
    RoutineHandle h = host->StartCoroutine(outer(s));
    Frames(3);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"end@0", "between@0", "step0@0", "step1@1", "end@2",
                                                "after@2", "last@2"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

// The scheduler honours the waits of a routine awaited two levels down as its own.
TEST_F(RoutineTest, AwaitedRoutinesWaitsAreTheChainsWaits) {
    struct Case {
        YieldValue wait;
        int frames;  // after the start, at 8 frames a second
    };
    const Case cases[] = {
        {WaitForSeconds{1}, 8}, {WaitForSecondsRealtime{0.5f}, 4}, {WaitForEndOfFrame{}, 1}};
    for (const Case& c : cases) {
        Steps steps;
        auto middle = [](Steps& s, YieldValue wait) -> Routine { co_await Waiting(s, wait); };
        auto outer = [&](Steps& s, YieldValue wait) -> Routine {
            co_await middle(s, wait);
            s.seen.push_back("outer@" + std::to_string(Time::frameCount()));
        };
        const int start = Time::frameCount();
        host->StartCoroutine(outer(steps, c.wait));
        Frames(9, 0.125);
        const std::string at = std::to_string(start + c.frames);
        EXPECT_EQ(steps.seen, (std::vector<std::string>{"before@" + std::to_string(start), "after@" + at,
                                                        "outer@" + at}));
    }
}

TEST_F(RoutineTest, AwaitedRoutinesErrorEndsTheChainAndIsLogged) {
    auto failing = [](Steps& s) -> Routine {
        s.seen.push_back("child");
        co_yield nullptr;
        throw std::runtime_error("broken child");
    };
    auto outer = [&](Steps& s) -> Routine {
        co_await failing(s);
        s.seen.push_back("outer goes on");
    };
    RoutineHandle h = host->StartCoroutine(outer(s));
    Frames(3);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"child"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_TRUE(log.Contains("broken child"));

    // Caught by the parent, the error ends only the child.
    Steps caught;
    auto catching = [&](Steps& s) -> Routine {
        try {
            co_await failing(s);
        } catch (const std::exception& e) {
            s.seen.push_back(e.what());
        }
    };
    host->StartCoroutine(catching(caught));
    Frames(1);
    EXPECT_EQ(caught.seen, (std::vector<std::string>{"child", "broken child"}));
}

struct Watched {
    std::vector<std::string>* gone;
    std::string name;
    ~Watched() { gone->push_back(name); }
};

// A guard that fails ends the routine that keeps to it where it stands, with what it awaits: their locals
// go at once, and nothing after the failed resumption runs.
TEST_F(RoutineTest, FailedGuardEndsTheChainAndReleasesItsLocals) {
    class Board : public Component {
    public:
        int hand = 1;
        bool IsHand(int id) const { return hand == id; }
    };
    auto* board = Entity::Create("board")->AddComponent<Board>();
    std::vector<std::string> gone;
    auto leaf = [](std::vector<std::string>* gone) -> Routine {
        Watched held{gone, "leaf"};
        for (;;) co_yield nullptr;
    };
    auto turn = [&](Board* b, int handId) -> Routine {
        co_await KeepWhile{RoutineGuard::While<&Board::IsHand>(b, handId)};
        Watched held{&gone, "turn"};
        s.seen.push_back("started");
        co_await leaf(&gone);
        s.seen.push_back("never");
    };
    RoutineHandle h = host->StartCoroutine(turn(board, 1));
    Frames(2);
    EXPECT_TRUE(gone.empty());
    board->hand = 2;  // the board moved on to another hand
    Frames(1);
    EXPECT_EQ(gone, (std::vector<std::string>{"leaf", "turn"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(s.seen, (std::vector<std::string>{"started"}));

    // A guard already failed ends the routine at once; a destroyed owner fails a plain guard too.
    EXPECT_FALSE(host->StartCoroutine(turn(board, 1)));
    auto* other = Entity::Create("other")->AddComponent<Host>();
    auto owned = [&](Component* owner) -> Routine {
        co_await KeepWhile{RoutineGuard(owner)};
        Watched held{&gone, "owned"};
        for (;;) co_yield nullptr;
    };
    gone.clear();
    EXPECT_TRUE(host->StartCoroutine(owned(other)));
    engine.Destroy(other->entity());
    Frames(2);
    EXPECT_EQ(gone, (std::vector<std::string>{"owned"}));
}

// A component whose guard holds while its flag says so.
class KeepFlag : public Component {
public:
    bool* keep = nullptr;
    bool Kept(int) const { return *keep; }
};

// A failed guard of an awaited routine ends that routine only, as if it returned there: the parent, whose
// own guard holds, goes on in the same step.
TEST_F(RoutineTest, FailedGuardOfAnAwaitedRoutineLetsItsParentGoOn) {
    bool keep = true;
    auto* flag = Entity::Create("flag")->AddComponent<KeepFlag>();
    flag->keep = &keep;
    std::vector<std::string> gone;
    auto inner = [&]() -> Routine {
        co_await KeepWhile{RoutineGuard::While<&KeepFlag::Kept>(flag, 0)};
        Watched held{&gone, "inner"};
        for (;;) co_yield nullptr;
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        s.seen.push_back("outer@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
        s.seen.push_back("end@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(outer());
    Frames(2);
    keep = false;
    Frames(2);
    EXPECT_EQ(gone, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(s.seen, (std::vector<std::string>{"outer@3", "end@4"}));
}

// Stepped by hand, a chain of awaited routines steps as one routine and honours its guards the same way.
TEST_F(RoutineTest, AwaitingChainSteppedByHand) {
    std::vector<std::string> gone;
    bool keep = true;
    auto* flag = Entity::Create("flag")->AddComponent<KeepFlag>();
    flag->keep = &keep;
    auto outer = [&]() -> Routine {
        co_await KeepWhile{RoutineGuard::While<&KeepFlag::Kept>(flag, 0)};
        Watched held{&gone, "outer"};
        co_await Counting(s, 1);
        co_yield WaitForSeconds{2};
        co_await Counting(s, 3);
    };
    Routine r = outer();
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<WaitForSeconds>(r.Current()));
    EXPECT_TRUE(r.MoveNext());
    keep = false;
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(gone, (std::vector<std::string>{"outer"}));
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"step0@0", "end@0", "step0@0"}));
}

// Each link hands over to the next by starting it from inside its own step, after waiting for that step
// to unwind: the whole chain runs in the frame it began, one step deep at most.
struct Chain {
    Host* host = nullptr;
    int left = 0;
    int depth = 0;
    int deepest = 0;
    int start = 0;
    std::vector<int> frames;  // since the start
};

Routine Link(Chain& c, bool paced) {
    if (paced) co_yield nullptr;
    co_yield WaitForUnwind{};
    c.frames.push_back(Time::frameCount() - c.start);
    if (--c.left == 0) co_return;
    c.deepest = std::max(c.deepest, ++c.depth);
    c.host->StartCoroutine(Link(c, paced));
    --c.depth;
}

TEST_F(RoutineTest, UnwindWaitChainsRoutinesInOneFrameWithoutNesting) {
    struct Case {
        bool fromFrameLoop;  // the first link starts inside a step of the frame loop, not from outside
        bool paced;          // each link waits a frame before it hands over
        std::vector<int> frames;
    };
    for (const Case& c : std::vector<Case>{{false, false, std::vector<int>(500, 0)},
                                           {true, false, std::vector<int>(500, 1)},
                                           {false, true, {1, 2, 3}}}) {
        Chain chain{host, static_cast<int>(c.frames.size())};
        chain.start = Time::frameCount();
        if (c.fromFrameLoop) {
            host->StartCoroutine([](Chain& chain, bool paced) -> Routine {
                co_yield nullptr;
                chain.host->StartCoroutine(Link(chain, paced));
            }(chain, c.paced));
        } else {
            host->StartCoroutine(Link(chain, c.paced));
        }
        Frames(static_cast<int>(c.frames.size()) + 1);
        EXPECT_EQ(chain.frames, c.frames);
        EXPECT_LE(chain.deepest, 1);
        EXPECT_EQ(engine.routines().count(), 0);
    }
}

TEST_F(RoutineTest, UnwindWaitGoesOnAfterTheStepThatStartedItAndNotOnceStopped) {
    RoutineHandle stopped;
    auto waiter = [](Steps& s, std::string name) -> Routine {
        s.seen.push_back(name + " waits");
        co_yield WaitForUnwind{};
        s.seen.push_back(name + " goes on");
    };
    auto outer = [&]() -> Routine {
        host->StartCoroutine(waiter(s, "a"));
        stopped = host->StartCoroutine(waiter(s, "b"));
        host->StartCoroutine(waiter(s, "c"));
        engine.routines().Stop(stopped);
        s.seen.push_back("outer ends");
        co_return;
    };
    host->StartCoroutine(outer());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"a waits", "b waits", "c waits", "outer ends", "a goes on",
                                                "c goes on"}));
    EXPECT_EQ(engine.routines().count(), 0);
}

}  // namespace
