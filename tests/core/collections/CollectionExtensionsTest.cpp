/*
 * Exercises the collection helpers on lists, arrays, maps, queues, stacks and sequences, mainly at
 * their borders: empty containers, null pointers standing for absent ones, and indexes just
 * outside the range. Tests of containers change one in place and then compare its whole content,
 * so a wrong removal or a lost order shows at once. Tests of sequences copy what they hand out
 * into a vector, and repeat that on one sequence to see what a new enumeration reads again. Small
 * fake generators and a fake enumerator make shuffles and casts predictable. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <stack>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/collections/ArrayExtensions.h"
#include "core/collections/DictionaryExtensions.h"
#include "core/collections/EnumerableExtensions.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/QueueExtensions.h"
#include "core/collections/StackExtensions.h"
#include "engine/Routine.h"

using namespace Zendra;

namespace {

// Lists a queue from front to back. The queue comes by value, so the pops empty only the copy and
// a test can go on removing from the original.
template <class Q>
std::vector<typename Q::value_type> Drain(Q q) {
    std::vector<typename Q::value_type> out;
    while (!q.empty()) {
        out.push_back(q.front());
        q.pop();
    }
    return out;
}

// Lists a stack with its top first, so pushes of 1, 2, 3 read as 3, 2, 1. Here too only a copy is
// emptied.
template <class T>
std::vector<T> TopToBottom(std::stack<T> s) {
    std::vector<T> out;
    while (!s.empty()) {
        out.push_back(s.top());
        s.pop();
    }
    return out;
}

// Runs one full enumeration. Calling it twice on the same sequence asks for a new begin each time,
// which the reverse walk and shuffle tests depend on.
template <class Seq>
std::vector<typename Seq::value_type> Collect(const Seq& sequence) {
    std::vector<typename Seq::value_type> out;
    for (const auto& v : sequence) out.push_back(v);
    return out;
}

// An untyped enumerator over a list of elements that carelessly starts again after its end.
struct AnyEnumerator {
    // An empty std::any stands for an absent element.
    std::vector<std::any> items;
    // Index of the element to hand out next, so the current one sits just before it.
    std::size_t next = 0;
    // Counts the calls of MoveNext, including those that return false, so a test can tell whether
    // a wrapper asked again after the end.
    int steps = 0;
    bool MoveNext() {
        ++steps;
        // Going back to 0 makes the following call succeed again. A wrapper that does not remember
        // the end itself would repeat the elements.
        if (next == items.size()) {
            next = 0;
            return false;
        }
        ++next;
        return true;
    }
    // Valid only after a MoveNext that returned true: with next at 0 the subtraction wraps around
    // to a huge index.
    const std::any& Current() const { return items[next - 1]; }
};

// Generators that always answer one end of the range they are asked for.
struct LowestGenerator {
    // The lower bound belongs to the range, so it is returned as it is.
    int Next(int min, int) { return min; }
};
struct HighestGenerator {
    // The upper bound lies outside the range, so the highest answer is one below it.
    int Next(int, int max) { return max - 1; }
};

}  // namespace

TEST(ListExtensionsTest, SafeGetAtGivesDefaultOutsideTheListOrForAbsentList) {
    std::vector<int> list = {10, 20, 30};
    struct Case {
        int index;
        int expected;
    };
    // With three elements, 0 and 2 are the outermost valid indexes and -1 and 3 the nearest
    // invalid ones. The default -9 is no element of the list, so it cannot be mistaken for one.
    for (Case c : {Case{0, 10}, Case{2, 30}, Case{-1, -9}, Case{3, -9}, Case{1000, -9}})
        EXPECT_EQ(ListExtensions::SafeGetAt(list, c.index, -9), c.expected) << c.index;
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(ListExtensions::SafeGetAt(absent, 0, -9), -9);
}

TEST(ListExtensionsTest, PopAtRemovesTheElementAndHandlesEmptyAbsentAndOutOfRange) {
    std::vector<std::string> one = {"only"};
    // A negative index leaves the choice of element to PopAt. With a single element the result is
    // still certain, and the emptied list then yields a default string where an exception might be
    // expected.
    EXPECT_EQ(ListExtensions::PopAt(one, -1), "only");
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(ListExtensions::PopAt(one, -1), "");
    std::vector<std::string>* absent = nullptr;
    EXPECT_EQ(ListExtensions::PopAt(absent, 0), "");

    std::vector<int> list = {1, 2, 3};
    EXPECT_EQ(ListExtensions::PopAt(list, 1), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
    // Two elements are left, so 2 is the first index past the end. The comparison that follows
    // shows that the failed call removed nothing.
    EXPECT_THROW(ListExtensions::PopAt(list, 2), std::out_of_range);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST(ListExtensionsTest, PopAtWithNegativeIndexTakesEachElementOfTheList) {
    // The order in which PopAt picks is not fixed, so the results are compared as a multiset. It
    // would also reveal an element handed out twice or lost. The loop ends only because each call
    // shortens the list by one.
    std::multiset<int> taken;
    std::vector<int> list = {1, 2, 3, 4, 5};
    while (!list.empty()) taken.insert(ListExtensions::PopAt(list, -1));
    EXPECT_EQ(taken, (std::multiset<int>{1, 2, 3, 4, 5}));
}

TEST(ListExtensionsTest, SwapExchangesOrNamesTheBadIndex) {
    std::vector<int> list = {1, 2, 3};
    ListExtensions::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // Swapping an element with itself must leave it intact.
    ListExtensions::Swap(list, 0, 0);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));

    // Turns the outcome of a swap into text, so that the name carried by the exception can be
    // compared directly.
    auto messageOf = [&](int a, int b) {
        try {
            ListExtensions::Swap(list, a, b);
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Both indexes are bad here, and the first is the one reported. In the third call index 0 is
    // valid, so the blame falls on the second.
    EXPECT_EQ(messageOf(5, 9), "indexA");
    EXPECT_EQ(messageOf(-1, 0), "indexA");
    EXPECT_EQ(messageOf(0, 9), "indexB");
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));

    std::vector<int>* absent = nullptr;
    // An absent list is ignored before the indexes are looked at, otherwise 5 and 9 would throw.
    EXPECT_NO_THROW(ListExtensions::Swap(absent, 5, 9));
}

TEST(ListExtensionsTest, PickRandomStaysInsideTheList) {
    std::vector<int> empty;
    // Without elements there is no valid index, hence -1, while the element form falls back to the
    // default value 0.
    EXPECT_EQ(ListExtensions::PickRandomIndex(empty), -1);
    EXPECT_EQ(ListExtensions::PickRandomElement(empty), 0);
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(ListExtensions::PickRandomIndex(absent), -1);

    std::vector<int> list = {7, 8, 9};
    std::set<int> seen;
    // With equal chances, 200 draws miss one of three values with a probability far below one in a
    // billion, so the final set comparison is dependable although the picks are random.
    for (int i = 0; i < 200; ++i) {
        int index = ListExtensions::PickRandomIndex(list);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(ListExtensions::PickRandomElement(list));
    }
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
}

TEST(ListExtensionsTest, ReverseWalkReadsTheCountAtEachStart) {
    std::vector<int> list = {1, 2, 3};
    auto backwards = ListExtensions::ReverseIterator(list);
    EXPECT_EQ(Collect(backwards), (std::vector<int>{3, 2, 1}));
    // The reverse view was made before this element existed. It refers to the list and does not
    // copy it, so the next walk starts at 4.
    list.push_back(4);
    EXPECT_EQ(Collect(backwards), (std::vector<int>{4, 3, 2, 1}));

    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(Collect(ListExtensions::ReverseIterator(absent)).empty());

    auto e = ListExtensions::GetReverseEnumerator(list);
    std::vector<int> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
    // Once ended, the enumerator stays ended and does not start again from the back.
    EXPECT_FALSE(e.MoveNext());
}

TEST(ListExtensionsTest, ReverseWalkAllowsRemovingTheCurrentElementButNotMore) {
    std::vector<int> list = {1, 2, 3, 4};
    auto e = ListExtensions::GetReverseEnumerator(list);
    // Walking from the back makes this removal possible, since only elements already visited move
    // down. Here 4 goes, 3 stays, 2 goes and 1 stays.
    while (e.MoveNext())
        if (e.Current() % 2 == 0) list.erase(std::find(list.begin(), list.end(), e.Current()));
    EXPECT_EQ(list, (std::vector<int>{1, 3}));

    std::vector<int> shrinking = {1, 2, 3};
    auto s = ListExtensions::GetReverseEnumerator(shrinking);
    ASSERT_TRUE(s.MoveNext());
    // The walk stood on index 2 and would go to index 1, which no longer exists in the empty list.
    // That is reported with an exception, not treated as a normal end.
    shrinking.clear();
    EXPECT_THROW(s.MoveNext(), std::out_of_range);
}

TEST(ArrayExtensionsTest, IndexClampingAndLastIndex) {
    std::array<int, 3> array = {10, 20, 30};
    std::vector<int> empty;
    const std::vector<int>* absent = nullptr;

    EXPECT_EQ(ArrayExtensions::ClampIndex(array, 7), 2);
    EXPECT_EQ(ArrayExtensions::ClampIndex(array, -4), 0);
    EXPECT_EQ(ArrayExtensions::ClampIndex(array, 1), 1);
    // An empty or absent array has no index to clamp to, so the answer is -1. A caller must check
    // for it before indexing.
    EXPECT_EQ(ArrayExtensions::ClampIndex(empty, 0), -1);
    EXPECT_EQ(ArrayExtensions::ClampIndex(absent, 0), -1);

    EXPECT_EQ(ArrayExtensions::ClampGetAt(array, 7), 30);
    EXPECT_EQ(ArrayExtensions::ClampGetAt(array, -4), 10);
    EXPECT_EQ(ArrayExtensions::ClampGetAt(empty, 3), 0);

    // The results fit the rule index >= count - 1: index 9 counts as last for three elements, and
    // with no elements the limit is -1, so both 0 and -1 pass.
    EXPECT_TRUE(ArrayExtensions::IsLastIndex(array, 2));
    EXPECT_TRUE(ArrayExtensions::IsLastIndex(array, 9));
    EXPECT_FALSE(ArrayExtensions::IsLastIndex(array, 1));
    EXPECT_TRUE(ArrayExtensions::IsLastIndex(absent, 0));
    EXPECT_TRUE(ArrayExtensions::IsLastIndex(empty, -1));
}

TEST(ArrayExtensionsTest, SafeAccessByIndexAndByEnumeration) {
    // The enumerators serve as indexes. English is 1 and finds "en", while French is 3, one past
    // the end of the three tags, and gets the default.
    enum class Language { Korean, English, Japanese, French };
    std::array<std::string, 3> tags = {"ko", "en", "ja"};
    EXPECT_EQ(ArrayExtensions::SafeGetAt(tags, Language::English, "?"), "en");
    EXPECT_EQ(ArrayExtensions::SafeGetAt(tags, Language::French, "?"), "?");
    EXPECT_EQ(ArrayExtensions::SafeGetAt(tags, -1, "?"), "?");

    EXPECT_TRUE(ArrayExtensions::SafeSetAt(tags, 2, std::string("jp")));
    EXPECT_EQ(tags[2], "jp");
    // Setting never enlarges the array: index 3 is refused with false, and so is an absent array.
    EXPECT_FALSE(ArrayExtensions::SafeSetAt(tags, 3, std::string("xx")));
    std::array<std::string, 3>* absent = nullptr;
    EXPECT_FALSE(ArrayExtensions::SafeSetAt(absent, 0, std::string("xx")));
}

TEST(DictionaryExtensionsTest, SafeGetAtAndRandomPicks) {
    std::map<std::string, int> map = {{"a", 1}};
    EXPECT_EQ(DictionaryExtensions::SafeGetAt(map, "a", -1), 1);
    EXPECT_EQ(DictionaryExtensions::SafeGetAt(map, "b", -1), -1);
    const std::map<std::string, int>* absent = nullptr;
    EXPECT_EQ(DictionaryExtensions::SafeGetAt(absent, "a", -1), -1);

    // Starts with a value that is not a key, so the checks in the loop prove that the pick really
    // writes its output.
    std::string key = "x";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(DictionaryExtensions::TryPickRandomKey(map, key));
        EXPECT_EQ(key, "a");
    }
    std::map<std::string, int> empty;
    // A failed pick also writes: the key still held "a" from the loop and is reset to the default.
    // The value 5 below becomes 0 in the same way.
    EXPECT_FALSE(DictionaryExtensions::TryPickRandomKey(empty, key));
    EXPECT_EQ(key, "");
    int value = 5;
    EXPECT_FALSE(DictionaryExtensions::TryPickRandomValue(absent, value));
    EXPECT_EQ(value, 0);

    std::map<int, int> three = {{1, 10}, {2, 20}, {3, 30}};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(DictionaryExtensions::TryPickRandomValue(three, value));
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(QueueExtensionsTest, RemovalsKeepTheOrderOfWhatStays) {
    std::queue<int> q({1, 2, 1, 3});
    // Only the first match from the front goes. The second 1 keeps its place between 2 and 3.
    EXPECT_TRUE(QueueExtensions::Remove(q, 1));
    EXPECT_EQ(Drain(q), (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(QueueExtensions::Remove(q, 9));
    EXPECT_EQ(Drain(q), (std::vector<int>{2, 1, 3}));
    std::queue<int> empty;
    EXPECT_FALSE(QueueExtensions::Remove(empty, 1));

    std::queue<std::string> abc({"a", "b", "c"});
    // Index 3 is one past the end and -1 lies before the front. Both are ignored without an
    // exception.
    QueueExtensions::RemoveAt(abc, 3);
    QueueExtensions::RemoveAt(abc, -1);
    EXPECT_EQ(Drain(abc), (std::vector<std::string>{"a", "b", "c"}));
    // Positions count from the front, so this takes "b". The same index then means "c", because
    // the rest has moved up.
    QueueExtensions::RemoveAt(abc, 1);
    EXPECT_EQ(Drain(abc), (std::vector<std::string>{"a", "c"}));
    QueueExtensions::RemoveAt(abc, 1);
    EXPECT_EQ(Drain(abc), (std::vector<std::string>{"a"}));

    std::queue<std::string> abcb({"a", "b", "c", "b"});
    // Each listed value is removed wherever it occurs, so both "b" entries go, unlike with Remove,
    // which takes one.
    QueueExtensions::RemoveRange(abcb, std::vector<std::string>{"b", "c"});
    EXPECT_EQ(Drain(abcb), (std::vector<std::string>{"a"}));

    // An empty queue has no head to move, and this call throws where Remove merely returns false.
    EXPECT_THROW(QueueExtensions::MoveHeadToTail(empty), std::out_of_range);
}

TEST(StackExtensionsTest, RemoveFromTheMiddleKeepsTheOthersInOrder) {
    std::stack<int> s;
    // The last push is the top, so from the top the stack reads 4, 2, 3, 2, 1. Removing 2 takes
    // the upper one. Taking the lower one would leave 4, 2, 3, 1.
    for (int v : {1, 2, 3, 2, 4}) s.push(v);
    EXPECT_TRUE(StackExtensions::Remove(s, 2));
    EXPECT_EQ(TopToBottom(s), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(StackExtensions::Remove(s, 9));
    EXPECT_EQ(TopToBottom(s), (std::vector<int>{4, 3, 2, 1}));
    std::stack<int> empty;
    EXPECT_FALSE(StackExtensions::Remove(empty, 1));
}

TEST(EnumerableExtensionsTest, ShuffleHandsOutEveryElementOnce) {
    std::vector<int> deck(52);
    // Every value equals its position, so the sorted result must match the deck again. A
    // duplicated or dropped card would break the match.
    for (int i = 0; i < 52; ++i) deck[i] = i;
    auto order = Collect(EnumerableExtensions::Shuffle(deck));
    ASSERT_EQ(order.size(), 52u);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, deck);
}

TEST(EnumerableExtensionsTest, ShuffleFollowsItsGenerator) {
    std::vector<int> deck = {0, 1, 2, 3, 4, 5};
    LowestGenerator lowest;
    // The lowest answer is the current slot itself, so each element is swapped with itself and the
    // order stays.
    EXPECT_EQ(Collect(EnumerableExtensions::Shuffle(deck, lowest)), deck);

    // Always the last open slot: the first element is swapped to the back at each step.
    HighestGenerator highest;
    // Traced: 0 and 5 change places and 5 is dealt, leaving 1, 2, 3, 4, 0 open. Then 1 and 0
    // change places and 0 is dealt, and so on up to 4.
    auto order = Collect(EnumerableExtensions::Shuffle(deck, highest));
    EXPECT_EQ(order.front(), 5);
    EXPECT_EQ(order, (std::vector<int>{5, 0, 1, 2, 3, 4}));

    // No generator: refused by name before any deal is made.
    try {
        // The result is not enumerated, so the exception has to come from the call itself. A check
        // delayed until the first element would end in the failure below.
        EnumerableExtensions::ShuffleIterator(deck, std::shared_ptr<LowestGenerator>());
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "rng");
    }
}

TEST(EnumerableExtensionsTest, SameSeedRepeatsTheDeal) {
    std::vector<int> deck(48);
    for (int i = 0; i < 48; ++i) deck[i] = i;
    auto first = Collect(EnumerableExtensions::Shuffle(deck, 1234));
    auto again = Collect(EnumerableExtensions::Shuffle(deck, 1234));
    auto other = Collect(EnumerableExtensions::Shuffle(deck, 4321));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // Two generators with equal seeds are needed, because a single one would have moved on after
    // the first deal.
    engine::SeededRandom a(77), b(77);
    EXPECT_EQ(Collect(EnumerableExtensions::Shuffle(deck, a)),
              Collect(EnumerableExtensions::Shuffle(deck, b)));
}

TEST(EnumerableExtensionsTest, EachEnumerationCopiesTheSourceAnewAndDrawsOn) {
    std::vector<int> deck(20);
    for (int i = 0; i < 20; ++i) deck[i] = i;
    auto shuffled = EnumerableExtensions::Shuffle(deck, 99);
    auto first = Collect(shuffled);
    auto second = Collect(shuffled);
    EXPECT_NE(first, second);  // the generator has moved on
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, deck);

    // The shuffle was created before this element was added. It must show up in the third deal, so
    // the source is read at the start of an enumeration and not when Shuffle is called.
    deck.push_back(100);
    auto third = Collect(shuffled);
    EXPECT_EQ(third.size(), 21u);
    EXPECT_NE(std::find(third.begin(), third.end(), 100), third.end());

    std::vector<int> empty;
    EXPECT_TRUE(Collect(EnumerableExtensions::Shuffle(empty, 1)).empty());
}

TEST(EnumerableExtensionsTest, ContainsEqualsComparesAsSetsOfEqualCount) {
    // Both sides have three elements and the same distinct values, 1 and 2. How often each value
    // occurs does not matter, only the total does, which is why 2 against 3 elements fails below.
    EXPECT_TRUE(EnumerableExtensions::ContainsEquals(std::vector<int>{1, 1, 2}, std::vector<int>{1, 2, 2}));
    EXPECT_TRUE(EnumerableExtensions::ContainsEquals(std::vector<int>{3, 1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(EnumerableExtensions::ContainsEquals(std::vector<int>{1, 2}, std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(EnumerableExtensions::ContainsEquals(std::vector<int>{1, 2, 4}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(EnumerableExtensions::ContainsEquals(std::vector<int>{}, std::vector<int>{}));

    std::vector<int> list = {1, 2};
    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(EnumerableExtensions::SafeContains(list, 2));
    EXPECT_FALSE(EnumerableExtensions::SafeContains(list, 3));
    EXPECT_FALSE(EnumerableExtensions::SafeContains(absent, 1));
}

TEST(EnumerableExtensionsTest, CastConvertsEachElementAndStaysEnded) {
    std::string a = "a", b = "b";
    // One element for each case: a matching pointer, an absent one, a wrong type, and another
    // pointer to show that the walk can go on after an error.
    AnyEnumerator inner{{&a, std::any(), std::string("not a pointer"), &b}};
    auto typed = EnumerableExtensions::Cast<std::string*>(inner);
    ASSERT_TRUE(typed.MoveNext());
    EXPECT_EQ(typed.Current(), &a);
    ASSERT_TRUE(typed.MoveNext());
    EXPECT_EQ(typed.Current(), nullptr);  // an absent element stays absent
    // The inner enumerator has already stepped onto the string when the conversion fails, so the
    // next call goes on with the last pointer and does not meet the same error again.
    EXPECT_THROW(typed.MoveNext(), std::bad_cast);
    ASSERT_TRUE(typed.MoveNext());
    EXPECT_EQ(typed.Current(), &b);
    EXPECT_FALSE(typed.MoveNext());
    EXPECT_FALSE(typed.MoveNext());  // the inner one would start again; it is not asked
    // Four elements and one end make five steps, although the typed enumerator was asked six
    // times. The count is visible here because the cast works on this object and not on a copy.
    EXPECT_EQ(inner.steps, 5);

    // An element type with no absent value refuses an absent element.
    AnyEnumerator numbers{{7, std::any()}};
    auto ints = EnumerableExtensions::Cast<int>(numbers);
    ASSERT_TRUE(ints.MoveNext());
    EXPECT_EQ(ints.Current(), 7);
    // A pointer can express absence as null, an int cannot, so the empty element is a failed
    // conversion and not a 0.
    EXPECT_THROW(ints.MoveNext(), std::bad_cast);
}

TEST(EnumerableExtensionsTest, CastOfARoutineReadsItsYieldsAsOneType) {
    struct Done : engine::IAsyncWait {
        bool isDone() const override { return true; }
    };
    // The wait is a parameter by value, so the coroutine keeps its own copy while suspended. The
    // three yields cover a null, a matching wait and a yield of another kind.
    auto steps = [](std::shared_ptr<engine::IAsyncWait> wait) -> engine::Routine {
        co_yield nullptr;
        co_yield std::move(wait);
        co_yield engine::WaitForSeconds{1.0f};
    };
    const auto wait = std::make_shared<Done>();
    // The typed enumerator owns a routine handed over to it.
    auto waits = EnumerableExtensions::Cast<std::shared_ptr<engine::IAsyncWait>>(steps(wait));
    ASSERT_TRUE(waits.MoveNext());
    EXPECT_EQ(waits.Current(), nullptr);
    ASSERT_TRUE(waits.MoveNext());
    EXPECT_EQ(waits.Current(), wait);
    // WaitForSeconds is not held as a shared wait, so the conversion fails. The routine has passed
    // that yield by then, and the next call simply runs it to its end.
    EXPECT_THROW(waits.MoveNext(), std::bad_cast);
    EXPECT_FALSE(waits.MoveNext());
}
