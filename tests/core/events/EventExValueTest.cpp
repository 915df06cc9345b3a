/*
 * Exercises two holders of an observed value. In Value, setValue compares, stores, calls the
 * single updater and then the observers, before it returns. In ValueThreadSafe, setValue only
 * stores; Update later compares with the last published value and calls the handlers on its own
 * thread. Handlers mostly append to a journal, so one vector comparison checks both who ran and in
 * what order. The harder cases set the value again, or destroy its owner, from inside a handler.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventExValue.h"
#include "engine/math/Vector2.h"

using namespace Zendra;

namespace {

// Keeps a plain pointer to the journal, which must outlive it. Tag and value are joined without a
// separator, so tag "A" with 2 gives "A2", while an update gives "U:u".
struct Watcher {
    std::vector<std::string>* journal;
    std::string tag;
    void OnUpdate() { journal->push_back(tag + ":u"); }
    void OnValue(int v) { journal->push_back(tag + std::to_string(v)); }
};

class ObservedValue : public ::testing::Test {
protected:
    // Declared before the watchers, so it is destroyed after the objects that point to it.
    std::vector<std::string> journal;
    Watcher u{&journal, "U"}, a{&journal, "A"}, b{&journal, "B"};
    EventEx::On<> updater() { return EventEx::On<>(&u, &Watcher::OnUpdate); }
    // Each call builds a new callback over the same object and method. Tests rely on two such
    // callbacks counting as the same observer.
    EventEx::On<int> observerA() { return EventEx::On<int>(&a, &Watcher::OnValue); }
    EventEx::On<int> observerB() { return EventEx::On<int>(&b, &Watcher::OnValue); }
};

}  // namespace

TEST_F(ObservedValue, ChangeRunsUpdaterThenObserversInOrder) {
    EventEx::Value<int> value(1);
    // With false the handler is only registered. It is not called until a set changes the value.
    value.SetUpdater(updater(), false);
    value.AddObserver(observerA(), false);
    value.AddObserver(observerB(), false);
    // Equal to the stored value, so neither the updater nor an observer runs.
    value.setValue(1);
    EXPECT_TRUE(journal.empty());
    value.setValue(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"U:u", "A2", "B2"}));
    EXPECT_EQ(value.value(), 2);
}

TEST_F(ObservedValue, AddObserverNowCallsOnlyThatObserver) {
    EventEx::Value<int> value(4);
    value.AddObserver(observerA(), false);
    value.AddObserver(observerB(), false);
    value.AddObserver(observerA(), true);  // already there: called once, still registered once
    EXPECT_EQ(journal, (std::vector<std::string>{"A4"}));
    journal.clear();
    value.setValue(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"A5", "B5"}));
    journal.clear();
    // An empty callback is accepted even with the immediate flag: there is nothing to call, and
    // the next set still reaches only A and B.
    value.AddObserver(EventEx::On<int>(), true);
    value.DelObserver(EventEx::On<int>([](int) {}));  // never added
    value.setValue(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"A6", "B6"}));
}

TEST_F(ObservedValue, SetUpdaterReplacesTheWholeUpdater) {
    EventEx::Value<int> value;
    EXPECT_EQ(value.value(), 0);
    value.AddObserver(observerA(), false);
    value.SetUpdater(updater(), true);
    EXPECT_EQ(journal, (std::vector<std::string>{"U:u"}));
    Watcher u2{&journal, "U2"};
    // There is one updater slot, so the second updater takes the place of the first instead of
    // joining it: the next set records "U2:u" and no "U:u".
    value.SetUpdater(EventEx::On<>(&u2, &Watcher::OnUpdate), false);
    journal.clear();
    value.setValue(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"U2:u", "A1"}));
    // An empty updater clears the slot, and sets then go straight to the observers.
    value.SetUpdater(EventEx::On<>(), true);
    journal.clear();
    value.setValue(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A2"}));
}

TEST_F(ObservedValue, ObserverSettingAgainRunsANestedChange) {
    EventEx::Value<int> value(0);
    value.SetUpdater(updater(), false);
    value.AddObserver(EventEx::On<int>([&](int v) {
                          journal.push_back("N" + std::to_string(v));
                          // The test for 1 ends the recursion: the nested set calls this handler
                          // again with 2, which only records "N2".
                          if (v == 1) value.setValue(2);
                      }),
                      false);
    value.AddObserver(observerB(), false);
    value.setValue(1);
    // The nested change to 2 runs completely; the outer walk's rest still receives 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"U:u", "N1", "U:u", "N2", "B2", "B1"}));
}

TEST_F(ObservedValue, UpdaterSettingAgainGivesObserversTheNewerValueTwice) {
    EventEx::Value<int> value(0);
    // An updater gets no argument, so it reads the value itself. The new value is already stored
    // by then: 1 in the outer change, 2 in the nested one.
    value.SetUpdater(EventEx::On<>([&] {
                         journal.push_back("U" + std::to_string(value.value()));
                         if (value.value() == 1) value.setValue(2);
                     }),
                     false);
    value.AddObserver(observerA(), false);
    // The value for the observers is read after the updater returns. The nested set delivers 2,
    // then the outer change goes on, finds 2 stored and delivers it again, so A never sees 1. In
    // the test above the outer walk had already begun with 1 when the nested set came.
    value.setValue(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"U1", "U2", "A2", "A2"}));
}

TEST_F(ObservedValue, VectorsCompareExactly) {
    int calls = 0;
    EventEx::Value<engine::Vector2> size(engine::Vector2(1.0f, 2.0f));
    size.AddObserver(EventEx::On<engine::Vector2>([&](engine::Vector2) { ++calls; }), false);
    size.setValue(engine::Vector2(1.0f, 2.0f));
    EXPECT_EQ(calls, 0);
    // The nearest float above 2 already counts as a change, so the comparison has no tolerance.
    size.setValue(engine::Vector2(1.0f, std::nextafter(2.0f, 3.0f)));
    EXPECT_EQ(calls, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    size.setValue(engine::Vector2(nan, 0.0f));
    // NaN differs from itself, so repeating the same vector is a change too: one call from the
    // step above 2 and two from the NaN sets make 3.
    size.setValue(engine::Vector2(nan, 0.0f));
    EXPECT_EQ(calls, 3);
}

// The value's owner may go away inside its own change (a component destroyed at once): the change stops
// with the handler that destroyed it, and nothing after reads the freed value.
TEST_F(ObservedValue, OwnerDestroyedDuringAChangeEndsIt) {
    struct Owner {
        EventEx::Value<int> value{0};
    };
    struct Case {
        const char* name;
        std::string destroyIn;  // the handler that destroys the owner, seen with this value
        // No case has a "B" entry: that observer is registered last, and each walk ends before
        // reaching it.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"updater", "U1", {"U1"}},
        {"first observer", "A1", {"U1", "A1"}},
        {"observer of a nested change", "A2", {"U1", "A1", "U2", "A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto owner = std::make_unique<Owner>();
        // Refers into the owner and dangles once a handler resets it, which is why step reports
        // whether the owner is still there.
        EventEx::Value<int>& value = owner->value;
        auto step = [&](const std::string& name) {
            // Built before the reset below, because reading the value afterwards would touch freed
            // memory.
            const std::string seen = name + std::to_string(value.value());
            journal.push_back(seen);
            if (seen == c.destroyIn) owner.reset();
            return owner != nullptr;
        };
        value.SetUpdater(EventEx::On<>([&] { step("U"); }), false);
        value.AddObserver(EventEx::On<int>([&](int v) {
                              // When step returns false the owner is gone, and the short circuit
                              // keeps the handler from reading its own captures or the value. Only
                              // the third case sets 2: U1, A1, then the nested U2 and A2, where
                              // the owner goes.
                              if (step("A") && v == 1 && c.destroyIn == "A2") value.setValue(2);
                          }),
                          false);
        value.AddObserver(EventEx::On<int>([&](int v) { journal.push_back("B" + std::to_string(v)); }),
                          false);
        value.setValue(1);
        EXPECT_FALSE(owner);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(ObservedValueThreadSafe, WorkerWritesArePublishedByUpdate) {
    EventEx::ValueThreadSafe<bool> ready(false);
    std::vector<std::string> journal;
    int payload = 0;  // written by the worker before the flag, read by the observers after publication
    ready.SetUpdater(EventEx::On<>([&] { journal.push_back("U" + std::to_string(payload)); }), false);
    ready.AddObserver(EventEx::On<bool>([&](bool v) { journal.push_back(v ? "true" : "false"); }), false);

    std::thread worker([&] {
        // The order matters: the main thread reads this plain int only after seeing the flag, so
        // the test depends on setValue and value() carrying the earlier write across.
        payload = 42;
        ready.setValue(true);
    });
    while (!ready.value()) std::this_thread::yield();
    // value() shows the worker's write at once, while valueSync() keeps the published false, and
    // no handler has run yet.
    EXPECT_FALSE(ready.valueSync());
    EXPECT_TRUE(journal.empty());
    ready.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"U42", "true"}));
    worker.join();
    // Without a new write there is nothing to publish, so the journal stays at two entries.
    ready.Update();
    ready.Update();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(ready.valueSync());
}

TEST(ObservedValueThreadSafe, WritesBetweenUpdatesCollapse) {
    EventEx::ValueThreadSafe<bool> ready(false);
    int calls = 0;
    ready.AddObserver(EventEx::On<bool>([&](bool) { ++calls; }), false);
    std::thread worker([&] {
        ready.setValue(true);
        ready.setValue(false);
    });
    worker.join();
    // Update looks only at the latest value. It went from false to true and back, so it equals the
    // published one and the passing true is not reported.
    ready.Update();
    EXPECT_EQ(calls, 0);
}

TEST(ObservedValueThreadSafe, ImmediateCallSeesThePublishedValue) {
    EventEx::ValueThreadSafe<bool> ready(false);
    std::thread worker([&] { ready.setValue(true); });
    worker.join();
    std::vector<bool> seen;
    // The immediate call gets the published false, although the worker's true is already stored.
    // Update delivers the true afterwards.
    ready.AddObserver(EventEx::On<bool>([&](bool v) { seen.push_back(v); }), true);
    ready.AddObserver(EventEx::On<bool>(), true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    ready.Update();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(ObservedValueThreadSafe, WideValuesGoThroughALockedCell) {
    struct Wide {
        long long a, b, c, d;
        bool operator==(const Wide&) const = default;
    };
    static_assert(!EventEx::detail::IsLockFreeAtomic<Wide>::value);
    // std::atomic needs a trivially copyable type, which a string is not.
    static_assert(!EventEx::detail::IsLockFreeAtomic<std::string>::value);
    EventEx::ValueThreadSafe<Wide> cell(Wide{1, 2, 3, 4});
    std::thread worker([&] {
        for (long long i = 0; i < 1000; ++i) cell.setValue(Wide{i, i, i, i});
    });
    for (int i = 0; i < 1000; ++i) {
        Wide w = cell.value();
        // Every write has four equal members, so a mix of two writes would show up as unequal
        // ones. The starting 1, 2, 3, 4 is the one uneven value allowed.
        ASSERT_TRUE((w.a == w.b && w.b == w.c && w.c == w.d) || w == (Wide{1, 2, 3, 4}));
    }
    worker.join();
    cell.Update();
    EXPECT_EQ(cell.valueSync(), (Wide{999, 999, 999, 999}));
    EventEx::ValueThreadSafe<std::string> text("a");
    text.setValue("b");
    text.Update();
    EXPECT_EQ(text.valueSync(), "b");
}
