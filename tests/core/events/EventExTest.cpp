/*
 * Checks the handler lists: how handlers are compared, added, removed and called, alone or over a
 * batch of elements. Targets append to one shared journal, so a single comparison covers who was
 * called, with what value and in which order. A running call works on the list it began with, and
 * changes made by a handler show from the next call on. Lists can be used bare through the static
 * operations or inside a holder, and both ways are covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventEx.h"

using namespace Zendra;

namespace {

// A subscriber that writes what it was called with into a shared journal.
struct Listener {
    // Not owned: the journal has to outlive the listener that writes to it.
    std::vector<std::string>* journal;
    std::string tag;
    void OnCall() { journal->push_back(tag); }
    void OnValue(int v) { journal->push_back(tag + std::to_string(v)); }
    void OnOther(int v) { journal->push_back(tag + "other" + std::to_string(v)); }
    // Writes nothing to the journal, so the Check tests look at the returned value alone.
    bool Answer() const { return tag == "yes"; }
};

// A free function has no object to carry the journal, so it reaches it here. The fixture sets the
// pointer for the length of a test, and FreeValue may be called only in that time.
std::vector<std::string>* s_journal = nullptr;
void FreeValue(int v) {
    s_journal->push_back("free" + std::to_string(v));
}

struct Card {
    int id;
};

// Derives from engine::Object, unlike Listener, so that a handler can find out that its target has
// been destroyed.
class SceneThing : public engine::Object {
public:
    std::string name() const override { return "thing"; }
    void OnValue(int) {}
};

class EventExTest : public ::testing::Test {
protected:
    EventExTest() { s_journal = &journal; }
    ~EventExTest() override { s_journal = nullptr; }
    std::vector<std::string> journal;
    // Declared after the journal whose address they take, so they are destroyed before it.
    Listener a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
};

}  // namespace

TEST_F(EventExTest, HandlerIdentityFollowsTargetAndFunction) {
    EXPECT_EQ(EventEx::On<int>(&a, &Listener::OnValue), EventEx::On<int>(&a, &Listener::OnValue));
    EXPECT_NE(EventEx::On<int>(&a, &Listener::OnValue), EventEx::On<int>(&b, &Listener::OnValue));
    EXPECT_NE(EventEx::On<int>(&a, &Listener::OnValue), EventEx::On<int>(&a, &Listener::OnOther));
    // A function name turns into a pointer to itself, so both spellings give the same handler.
    EXPECT_EQ(EventEx::On<int>(&FreeValue), EventEx::On<int>(FreeValue));
    auto lambda = [](int) {};
    // A lambda gets its identity when the handler is made. Two handlers made from the same lambda
    // differ, while a copy of a handler stays equal to it, so code that wants to delete a lambda
    // later must keep the handler.
    EventEx::On<int> first(lambda), second(lambda);
    EXPECT_NE(first, second);  // made separately
    EventEx::On<int> copy = first;
    EXPECT_EQ(copy, first);
    // A null target gives nothing to call.
    EXPECT_TRUE(EventEx::On<int>(static_cast<Listener*>(nullptr), &Listener::OnValue).isEmpty());
}

TEST_F(EventExTest, AddRefusesDuplicatesAndEmptyHandlers) {
    EventEx::Type<int> holder;
    EXPECT_TRUE(holder.Add(EventEx::On<int>()));  // empty into empty: true, stays empty
    EXPECT_TRUE(holder.isEmpty());
    EXPECT_FALSE(holder.Call(1));

    EXPECT_TRUE(holder.Add(EventEx::On<int>(&a, &Listener::OnValue)));
    EXPECT_FALSE(holder.Add(EventEx::On<int>(&a, &Listener::OnValue)));  // a new value of the same pair
    EXPECT_FALSE(holder.Add(EventEx::On<int>()));                        // empty into non-empty: false
    EXPECT_TRUE(holder.Call(5));
    EXPECT_EQ(journal, (std::vector<std::string>{"a5"}));
}

TEST_F(EventExTest, DeleteOfAbsentHandlerChangesNothing) {
    EventEx::Type<> holder;
    holder.Delete(EventEx::On<>(&a, &Listener::OnCall));
    EXPECT_TRUE(holder.isEmpty());
    holder.Add(EventEx::On<>(&a, &Listener::OnCall));
    holder.Delete(EventEx::On<>(&b, &Listener::OnCall));
    // Made on the spot, this lambda equals no registered handler, so the delete finds nothing to
    // remove.
    holder.Delete(EventEx::On<>([] {}));
    holder.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    holder.Delete(EventEx::On<>(&a, &Listener::OnCall));
    EXPECT_TRUE(holder.isEmpty());
}

TEST_F(EventExTest, EmptyHoldersGiveTheDefault) {
    EXPECT_FALSE(EventEx::Type<>().Call());
    EXPECT_FALSE(EventEx::TypeCheck<>().Call());
    // The first type parameter is the result and the rest are the arguments. With no handler the
    // result is the type's default: 0 for int, null for a pointer.
    EXPECT_EQ((EventEx::TypeCheck<int, std::string>().Call("x")), 0);
    EXPECT_EQ((EventEx::TypeCheck<Card*, int>().Call(1)), nullptr);
    // A bare empty list calls nothing when invoked.
    EXPECT_FALSE(EventEx::Check<>()());
}

TEST_F(EventExTest, CheckGivesTheLastHandlersResult) {
    // yes2 has the same tag as yes but is another object, so Add does not turn it away as a
    // duplicate.
    Listener yes{&journal, "yes"}, no{&journal, "no"}, yes2{&journal, "yes"};
    struct Case {
        std::vector<Listener*> order;
        bool result;
    } cases[] = {{{&yes, &no, &yes2}, true}, {{&yes, &yes2, &no}, false}};
    // The first order would give false if all answers had to be true, and the second would give
    // true if one were enough, so together they leave the last answer as the rule.
    for (const auto& c : cases) {
        EventEx::TypeCheck<> holder;
        for (Listener* l : c.order) holder.Add(EventEx::Check<>(l, &Listener::Answer));
        EXPECT_EQ(holder.Call(), c.result);
    }
}

TEST_F(EventExTest, ChangesDuringCallTakeEffectNextCall) {
    EventEx::Type<> holder;
    EventEx::On<> self;
    // Captures `self` by reference because it is still empty while the lambda is being made; a
    // captured copy would stay empty and delete nothing.
    self = EventEx::On<>([&] {
        journal.push_back("self");
        holder.Delete(self);
        holder.Add(EventEx::On<>(&c, &Listener::OnCall));
    });
    holder.Add(self);
    holder.Add(EventEx::On<>(&a, &Listener::OnCall));
    holder.Call();
    // c was added during this call and does not run yet, and a still runs although the list
    // changed before its turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "a"}));
    journal.clear();
    holder.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventExTest, HandlerMayEmptyItsHolderMidCall) {
    // The running call keeps the list it started with alive.
    EventEx::Type<> holder;
    // Empties the holder before the second handler's turn, so \"after\" can appear only if the
    // call still has its original list.
    holder.Add(EventEx::On<>([&] { holder.DeleteAll(); }));
    holder.Add(EventEx::On<>([&] { journal.push_back("after"); }));
    holder.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(holder.isEmpty());
}

TEST_F(EventExTest, ThrowingHandlerStopsTheCallButStaysRegistered) {
    EventEx::Type<int> holder;
    bool fail = true;
    holder.Add(EventEx::On<int>(&a, &Listener::OnValue));
    holder.Add(EventEx::On<int>([&](int) {
        if (fail) throw std::runtime_error("handler failed");
    }));
    holder.Add(EventEx::On<int>(&b, &Listener::OnValue));
    EXPECT_THROW(holder.Call(1), std::runtime_error);
    // The exception leaves Call at the second handler, so b is not reached; its b2 after the
    // second call shows that the list itself is unharmed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1"}));
    fail = false;
    holder.Call(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "b2"}));
}

TEST_F(EventExTest, SetInstallsAListAsItIs) {
    auto handlerA = EventEx::On<>(&a, &Listener::OnCall);
    // Set does no duplicate test: build a, b, a by hand.
    EventEx::On<> ab = handlerA;
    // Extends ab alone. handlerA must still hold a single handler, because it is used below as the
    // one to add and delete.
    EventEx::Combine(ab, EventEx::On<>(&b, &Listener::OnCall));
    auto aba = std::make_shared<std::vector<EventEx::Handler<void>>>();
    aba->insert(aba->end(), ab.handlers()->begin(), ab.handlers()->end());
    aba->push_back(handlerA[0]);
    EventEx::Type<> holder;
    holder.Set(EventEx::On<>::FromHandlers(aba));
    holder.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    // The duplicate test belongs to Add, so it applies to a list installed by Set as well.
    EXPECT_FALSE(holder.Add(handlerA));
    holder.Delete(handlerA);  // only the later occurrence goes
    journal.clear();
    holder.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    holder.Set(nullptr);
    EXPECT_TRUE(holder.isEmpty());
}

TEST_F(EventExTest, CopiesOfAHolderChangeIndependently) {
    EventEx::Type<> original;
    original.Add(EventEx::On<>(&a, &Listener::OnCall));
    EventEx::Type<> copy = original;
    copy.Add(EventEx::On<>(&b, &Listener::OnCall));
    original.DeleteAll();
    // Clearing the original after the copy was made leaves the copy with its own a and b.
    EXPECT_FALSE(original.Call());
    copy.Call();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventExTest, BatchCallSkipsNullReferences) {
    Card first{1}, second{2};
    std::vector<int> seen;
    // Dereferences without a test, so a null card that got through BatchCall would crash here.
    EventEx::Type<Card*> holder(EventEx::On<Card*>([&](Card* card) { seen.push_back(card->id); }));
    std::vector<Card*> cards{&first, nullptr, &second};
    EXPECT_TRUE(holder.BatchCall(cards));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The result tells whether there were handlers and a list, not whether anything was called: an
    // empty batch gives true, a null batch or a holder without handlers gives false.
    EXPECT_TRUE(holder.BatchCall(std::vector<Card*>{}));
    EXPECT_FALSE(holder.BatchCall(static_cast<const std::vector<Card*>*>(nullptr)));
    EXPECT_FALSE(EventEx::Type<Card*>().BatchCall(cards));
    // Value elements always qualify, zero included.
    std::vector<int> values;
    EventEx::Type<int> ints(EventEx::On<int>([&](int v) { values.push_back(v); }));
    EXPECT_TRUE(ints.BatchCall(std::vector<int>{0, 3}));
    EXPECT_EQ(values, (std::vector<int>{0, 3}));
}

TEST_F(EventExTest, BroadcastCallPassesEveryElementToTheWholeList) {
    std::vector<std::string> seen;
    // Tests for null because BroadcastCall, unlike BatchCall, hands null elements on. The whole
    // list runs for one element before the next element starts.
    EventEx::On<Card*> list([&](Card* card) { seen.push_back(card ? std::to_string(card->id) : "null"); });
    EventEx::Combine(list, EventEx::On<Card*>([&](Card*) { seen.push_back("second"); }));
    Card one{1};
    std::vector<Card*> targets{&one, nullptr};
    EventEx::BroadcastCall(targets, list);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "second", "null", "second"}));
    seen.clear();
    EventEx::BroadcastCall(static_cast<const std::vector<Card*>*>(nullptr), list);
    EventEx::BroadcastCall(targets, EventEx::On<Card*>());
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventExTest, StaticOperationsOnBareLists) {
    EventEx::On<int> list;
    // The empty handler counts as absent from an empty list but as present in a non-empty one,
    // matching the results of Add. The overload that takes the raw handlers gives false for it in
    // both cases.
    EXPECT_FALSE(EventEx::isAlreadyAdded(list, EventEx::On<int>()));
    EXPECT_TRUE(EventEx::AddTo(EventEx::On<int>(&a, &Listener::OnValue), list));
    EXPECT_TRUE(EventEx::isAlreadyAdded(list, EventEx::On<int>()));
    EXPECT_TRUE(EventEx::isAlreadyAdded(list, EventEx::On<int>(&a, &Listener::OnValue)));
    EXPECT_TRUE(EventEx::isAlreadyAdded(list.handlers(), EventEx::On<int>(&a, &Listener::OnValue)));
    EXPECT_FALSE(EventEx::isAlreadyAdded(list.handlers(), EventEx::On<int>()));
    EXPECT_FALSE(
        EventEx::isAlreadyAdded(EventEx::On<int>::Handlers(), EventEx::On<int>(&a, &Listener::OnValue)));
    EventEx::Combine(list, EventEx::On<int>(&FreeValue));
    list(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a3", "free3"}));
    // AddTo and DelFrom take the handler first and the list second; Combine and Remove take them
    // the other way round.
    EventEx::DelFrom(EventEx::On<int>(&a, &Listener::OnValue), list);
    EventEx::Remove(list, EventEx::On<int>(&FreeValue));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(EventExTest, EngineObjectTargetsAreWatched) {
    // Owned by a unique_ptr so that the target can be destroyed while the list still refers to it.
    auto thing = std::make_unique<SceneThing>();
    EventEx::On<int> list(thing.get(), &SceneThing::OnValue);
    EXPECT_FALSE(list[0].isTargetDestroyed());
    EXPECT_EQ(list[0].TargetText(), thing->ToString());
    thing.reset();
    EXPECT_TRUE(list[0].isTargetDestroyed());
    // The object is gone, so the text has to come from what the handler kept. name() returns
    // \"thing\", so a match on \"SceneThing\" means the type's name is in it.
    EXPECT_NE(list[0].TargetText().find("SceneThing"), std::string::npos);
    EXPECT_FALSE(EventEx::On<int>(&a, &Listener::OnValue)[0].isTargetDestroyed());
}

TEST_F(EventExTest, ToLogStringDescribesTheHandler) {
    EXPECT_EQ(EventEx::ToLogString(EventEx::On<>()), "null");
    EXPECT_EQ(EventEx::ToLogString(EventEx::On<int, bool>()), "null");
    std::string zero = EventEx::ToLogString(EventEx::On<>(&a, &Listener::OnCall));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(zero.rfind("'EventOn : Target = [", 0), 0u) << zero;
    EXPECT_NE(zero.find("Listener"), std::string::npos) << zero;
    std::string two = EventEx::ToLogString(EventEx::On<int, bool>([](int, bool) {}));
    // A lambda has no target, so the brackets stay empty, and argument types are listed after
    // EventOn only when there are some.
    EXPECT_EQ(two.rfind("'EventOn<int, bool> : Target = [], Method = [", 0), 0u) << two;
    EXPECT_EQ(two.back(), '\'');
}
