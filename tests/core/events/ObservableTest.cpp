/*
 * Checks the observer list that a class gets by deriving from Observable: adding with an optional
 * immediate call, removing, and the walk that OnChanged makes in order of registration. Observers
 * write to a journal while the log is captured, so the tests see both who was called and what was
 * reported. An observer that throws, or whose engine object is gone, is dropped with a warning and
 * the walk goes on. The later tests change the list, or destroy the observable itself, from inside
 * a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/Observable.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using engine::LogLevel;

namespace {

// The smallest observable: notifies its observers on demand.
class Counter : public Observable<Counter> {
public:
    // Panels append this number to their tag, so "p10" in the journal means that p1 saw 0, not
    // ten.
    int value = 0;
};

// An observer living on an engine object, so that it can be destroyed under the list.
class Panel : public engine::Object {
public:
    explicit Panel(std::vector<std::string>* journal, std::string tag)
        : m_journal(journal), m_tag(std::move(tag)) {}
    std::string name() const override { return m_tag; }
    void OnChanged(Counter& counter) { m_journal->push_back(m_tag + std::to_string(counter.value)); }
    // Throws at every call, to reach the path that logs an error and gives up the observer.
    void OnFail(Counter&) { throw std::runtime_error("panel broke"); }

private:
    std::vector<std::string>* m_journal;
    std::string m_tag;
};

std::vector<std::string>* s_journal = nullptr;
void FreeFailing(Counter&) {
    throw std::logic_error("free broke");
}

class ObserverList : public ::testing::Test {
protected:
    ObserverList() { s_journal = &journal; }
    ~ObserverList() override { s_journal = nullptr; }

    // Gives a new callback each time, yet registering twice and removing both work with it,
    // because callbacks match by object and method.
    Counter::Callback Of(Panel& panel) { return Counter::Callback(&panel, &Panel::OnChanged); }
    // Counts captured lines that are warnings and contain the text. The condition adds 0 or 1 per
    // line, and an error with the same words is not counted.
    int Warnings(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level == LogLevel::Warning && line.text.find(part) != std::string::npos;
        return n;
    }

    testing_support::LogCapture log;
    std::vector<std::string> journal;
    Counter counter;
    Panel p1{&journal, "p1"}, p2{&journal, "p2"}, p3{&journal, "p3"};
};

}  // namespace

TEST_F(ObserverList, DuplicateRegistrationIsRefused) {
    counter.AddObserver(Of(p1), false);
    counter.AddObserver(Of(p1), true);  // a new callback value of the same pair
    // The refusal comes before the immediate call, so p1 is not run although the flag is true.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Warnings("AddObserver is Failed!! already added. Target = '" + p1.ToString() + "'"), 1);
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p10"}));
}

TEST_F(ObserverList, ImmediateCallThatFailsDoesNotRegister) {
    auto gone = std::make_unique<Panel>(&journal, "gone");
    // Made while the panel lives. After the reset it names a destroyed object, which AddObserver
    // notices without calling the method.
    auto goneCallback = Of(*gone);
    gone.reset();
    counter.AddObserver(goneCallback, true);
    counter.AddObserver(Counter::Callback(&p2, &Panel::OnFail), true);
    // Both attempts give this warning, but only the one that threw adds an error, since the
    // destroyed panel was never called.
    EXPECT_EQ(Warnings("Failed add to observer list."), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("panel broke"));
    log.Clear();
    counter.OnChanged();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.lines().empty());  // neither was registered, so nothing is dropped now
}

TEST_F(ObserverList, DestroyedObserverIsDroppedAtTheNextNotification) {
    auto gone = std::make_unique<Panel>(&journal, "gone");
    counter.AddObserver(Of(p1), false);
    counter.AddObserver(Of(*gone), false);
    gone.reset();
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p10"}));
    EXPECT_EQ(Warnings("Removed from observer list."), 1);
    counter.OnChanged();
    // Still 1: the first walk took the entry out, so the second does not meet it again.
    EXPECT_EQ(Warnings("Removed from observer list."), 1);
}

TEST_F(ObserverList, ThrowingObserverIsDroppedAndTheRestRun) {
    counter.AddObserver(Of(p1), false);
    counter.AddObserver(Counter::Callback(&p2, &Panel::OnFail), false);
    counter.AddObserver(Of(p3), false);
    EXPECT_NO_THROW(counter.OnChanged());
    // p3 stands right after the failing p2 and still runs, so dropping an entry here does not make
    // the walk skip the next one. Removal by the callback itself differs, as
    // SelfRemovalShiftsTheWalk shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"p10", "p30"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Warnings("Removed from observer list. Target = '" + p2.ToString() + "'"), 1);
    journal.clear();
    counter.value = 1;
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p11", "p31"}));
}

TEST_F(ObserverList, FailingFreeFunctionIsReportedWithoutTarget) {
    counter.AddObserver(Counter::Callback(&FreeFailing), false);
    counter.OnChanged();
    // A free function has no target object, so the warning prints 'null' in its place. The
    // searched text stops before the method's name, which is left open.
    EXPECT_EQ(Warnings("Removed from observer list. Target = 'null', Method = '"), 1);
    EXPECT_TRUE(log.Contains("free broke"));
}

TEST_F(ObserverList, SelfRemovalShiftsTheWalk) {
    // Declared first because the lambda captures it by reference. By the time the walk runs it
    // holds the very callback that was registered, which DelObserver needs to find the entry.
    Counter::Callback self;
    self = Counter::Callback([&](Counter& c) {
        journal.push_back("self");
        c.DelObserver(self);
    });
    counter.AddObserver(Of(p1), false);
    counter.AddObserver(self, false);
    counter.AddObserver(Of(p3), false);
    // The list is p1, self, p3. When self at index 1 goes, p3 drops from 2 to 1; the walk moves on
    // to index 2, where the list now ends. p3 therefore misses this notification and gets the next
    // one.
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p10", "self"}));  // p3 moved under the index just passed
    journal.clear();
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p10", "p30"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ObserverList, OnlyObserverRemovingItselfEndsTheWalk) {
    Counter::Callback self;
    int calls = 0;
    self = Counter::Callback([&](Counter& c) {
        ++calls;
        c.DelObserver(self);
    });
    counter.AddObserver(self, false);
    // The first walk loses its only entry while still inside that entry's call and has to stop
    // there. The second finds nobody, so calls stays at 1.
    counter.OnChanged();
    counter.OnChanged();
    EXPECT_EQ(calls, 1);
}

TEST_F(ObserverList, ObserverAddedDuringTheWalkIsReachedInIt) {
    // The walk follows the current length instead of one taken at the start: p2 is added at index
    // 1 while index 0 runs, and is reached next.
    counter.AddObserver(Counter::Callback([&](Counter& c) {
                            journal.push_back("adder");
                            c.AddObserver(Of(p2), false);
                        }),
                        false);
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "p20"}));
}

TEST_F(ObserverList, DelObserverOfTheLastLeavesItEmpty) {
    counter.AddObserver(Of(p1), false);
    counter.DelObserver(Of(p3));  // not registered: nothing
    counter.DelObserver(Of(p1));
    counter.DelObserver(Counter::Callback());
    counter.OnChanged();
    EXPECT_TRUE(journal.empty());
    // The immediate flag puts the entry in the journal without another notification.
    counter.AddObserver(Of(p1), true);  // registering again works
    EXPECT_EQ(journal, (std::vector<std::string>{"p10"}));
}

TEST_F(ObserverList, DroppedObserverCanRegisterAgainLater) {
    bool fail = true;
    Counter::Callback flaky([&](Counter&) {
        if (fail) throw std::runtime_error("once");
        journal.push_back("flaky");
    });
    counter.AddObserver(flaky, false);
    counter.OnChanged();
    fail = false;
    // The callback would succeed now, but the first walk dropped it, so it is not tried again
    // until it is registered anew.
    counter.OnChanged();
    EXPECT_TRUE(journal.empty());
    counter.AddObserver(flaky, false);
    counter.OnChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"flaky"}));
}

// An observer may destroy the observable (its owner replaced when the value changes): the walk stops
// there, also when that observer throws, instead of reading the freed list.
TEST_F(ObserverList, ObserverThatDestroysTheObservableEndsTheWalk) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws after destroying" : "returns after destroying");
        journal.clear();
        auto owned = std::make_unique<Counter>();
        owned->AddObserver(Of(p1), false);
        owned->AddObserver(Counter::Callback([&owned, throws](Counter&) {
                               owned.reset();
                               if (throws) throw std::runtime_error("owner gone");
                           }),
                           false);
        owned->AddObserver(Of(p3), false);
        // Dangles as soon as the call returns, so the test looks only at the returned bool and
        // never through the pointer.
        Counter* raw = owned.get();
        EXPECT_FALSE(raw->OnChanged());  // tells its caller not to touch it either
        EXPECT_FALSE(owned);
        EXPECT_EQ(journal, (std::vector<std::string>{"p10"}));
    }
}

TEST_F(ObserverList, ImmediateCallThatDestroysTheObservableRegistersNothing) {
    auto owned = std::make_unique<Counter>();
    Counter* raw = owned.get();
    raw->AddObserver(Counter::Callback([&owned](Counter&) { owned.reset(); }), true);
    EXPECT_FALSE(owned);
    // Destroying the observable is not reported as a failed call, unlike a throw or a dead target.
    // There is simply no list left to add to.
    EXPECT_EQ(Warnings("Failed add to observer list."), 0);
}
