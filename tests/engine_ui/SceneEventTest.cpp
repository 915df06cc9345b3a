/*
 * Checks the order, removal and failure rules of an event that keeps two lists of listeners,
 * placed ones and those added at run time. Listeners append a tag and the invoked value to a
 * shared list of calls, so one comparison shows both who ran and in what order. The last test uses
 * engine entities instead, to see what happens to a listener whose object has been destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/SceneEvent.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder {
    std::vector<std::string>* calls;
    void OnA(const int& v) { calls->push_back("a" + std::to_string(v)); }
    void OnB(const int& v) { calls->push_back("b" + std::to_string(v)); }
};

// A plain function cannot capture the fixture, so it reaches the call list through this pointer,
// which the fixture's constructor must set before FreeListener runs.
std::vector<std::string>* s_freeCalls = nullptr;
void FreeListener(const int& v) {
    s_freeCalls->push_back("f" + std::to_string(v));
}

class SceneEventTest : public ::testing::Test {
protected:
    SceneEventTest() { s_freeCalls = &calls; }
    // Each call returns a new closure that is not equal to an earlier one with the same tag; to
    // remove a listener, keep the action and pass it or a copy. The closure holds the fixture's
    // address and must not outlive it.
    SceneAction<int> Push(const std::string& tag) {
        return [this, tag](const int& v) { calls.push_back(tag + std::to_string(v)); };
    }
    std::vector<std::string> calls;
    Recorder recorder{&calls};
    SceneEvent<int> event;
};

// The two kinds are added alternately, yet both placed listeners run before both run-time ones,
// each kind in the order it was added.
TEST_F(SceneEventTest, PlacedListenersRunFirstThenRunTimeOnesInOrder) {
    event.AddListener(Push("r"));
    event.AddPlacedListener(Push("p"));
    event.AddListener(SceneAction<int>::Member(&recorder, &Recorder::OnA));
    event.AddPlacedListener(SceneAction<int>(FreeListener));
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"p7", "f7", "r7", "a7"}));
}

TEST_F(SceneEventTest, RunTimeRemovalLeavesThePlacedListeners) {
    SceneAction<int> closure = Push("c");
    // The same object and method go into both lists, so the a1 expected below can only come from
    // the placed one after the run-time one is removed.
    event.AddPlacedListener(SceneAction<int>::Member(&recorder, &Recorder::OnA));
    event.AddListener(SceneAction<int>::Member(&recorder, &Recorder::OnA));
    event.AddListener(SceneAction<int>::Member(&recorder, &Recorder::OnB));
    event.AddListener(closure);
    event.AddListener(&FreeListener);

    // Equal listeners: the same object and method, the same function, a copy of the same closure.
    event.RemoveListener(SceneAction<int>::Member(&recorder, &Recorder::OnA));
    event.RemoveListener(SceneAction<int>(closure));
    event.RemoveListener(&FreeListener);
    event.RemoveListener(Push("c"));  // another closure with the same code is another listener
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));

    calls.clear();
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0);
    EXPECT_EQ(event.placedListenerCount(), 1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
}

TEST_F(SceneEventTest, ChangesDuringACallTakeEffectWithTheNext) {
    // Declared before it is assigned, so that the closure can refer to it and remove itself.
    SceneAction<int> self;
    self = [&](const int& v) {
        calls.push_back("s" + std::to_string(v));
        event.RemoveListener(self);
        event.AddListener(Push("n"));
    };
    event.AddListener(self);
    event.AddListener(Push("t"));
    // The first call still runs the list as it stood at the start: t1 is not skipped by the
    // removal, and the new n waits. In the second call n comes after t because it was appended.
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s1", "t1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"t2", "n2"}));
}

// An empty action, an empty std::function and a member of a null object all count as empty and are
// ignored without an error.
TEST_F(SceneEventTest, EmptyListenersAreNotAddedAndAFailingOneStopsTheCall) {
    event.AddListener(SceneAction<int>());
    event.AddListener(std::function<void(const int&)>());
    event.AddListener(SceneAction<int>::Member(static_cast<Recorder*>(nullptr), &Recorder::OnA));
    event.AddPlacedListener(SceneAction<int>());
    EXPECT_EQ(event.listenerCount(), 0);
    EXPECT_EQ(event.placedListenerCount(), 0);

    event.AddListener([](const int&) { throw std::runtime_error("boom"); });
    event.AddListener(Push("after"));
    // The exception passes out to the caller, and the listener added after the failing one does
    // not run.
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

class ListenerComponent : public Component {
public:
    void OnValue(const int& v) { values.push_back(v); }
    std::vector<int> values;
};

using SceneEventObjectTest = testing_support::EngineTest;

TEST_F(SceneEventObjectTest, ListenerOfADestroyedObjectIsPassedOverAndDropped) {
    SceneEvent<int> event;
    Entity* a = Entity::Create("a");
    Entity* b = Entity::Create("b");
    auto* gone = a->AddComponent<ListenerComponent>();
    auto* kept = b->AddComponent<ListenerComponent>();
    event.AddPlacedListener(SceneAction<int>::Member(gone, &ListenerComponent::OnValue));
    event.AddListener(SceneAction<int>::Member(kept, &ListenerComponent::OnValue));
    engine.Destroy(a);
    Frames(1);
    event.Invoke(5);  // must not reach the destroyed component
    // Checked after the call: the dead listener has been dropped from the list, and the live one
    // still received its value.
    EXPECT_EQ(event.placedListenerCount(), 0);
    EXPECT_EQ(kept->values, std::vector<int>{5});
}

}  // namespace
