/*
 * Checks the observable number types, whose setValue compares, keeps the old value as PreValue,
 * stores the new one and then notifies. Observers receive the object, not a value, so they read
 * whatever it holds when they are called. Recorder notes the old and new value at each call, which
 * shows both how often and with what state observers ran. Around this core come wrapping steps,
 * conversions, text forms, the store and restore hooks, and sets that are nested, end in
 * destruction or come from two threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/events/ObservableValues.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

namespace {

// Works with the various value types because the pair takes its types from Value(). The callback
// holds this, so a recorder has to stay in place for as long as the value may notify it.
template <class Ob>
struct Recorder {
    std::vector<std::pair<decltype(std::declval<Ob>().Value()), decltype(std::declval<Ob>().Value())>> calls;
    void OnChanged(Ob& ob) { calls.emplace_back(ob.PreValue(), ob.Value()); }
    typename Ob::Callback callback() { return typename Ob::Callback(this, &Recorder::OnChanged); }
};

// A class over the template that keeps the template's own equality.
class PlainDouble : public ObservableType<double, PlainDouble> {
public:
    explicit PlainDouble(double v) : ObservableType(v) {}
};

}  // namespace

TEST(ObservableValue, SetNotifiesOnlyOnChange) {
    ObInt value(5);
    EXPECT_EQ(value.Value(), 5);
    // The previous value starts at zero, not at the constructor's 5, until a change or
    // ResetPrevalue fills it.
    EXPECT_EQ(value.PreValue(), 0);
    value.ResetPrevalue();
    EXPECT_EQ(value.PreValue(), 5);
    Recorder<ObInt> rec;
    value.AddObserver(rec.callback(), false);
    value.setValue(5);
    EXPECT_TRUE(rec.calls.empty());
    value.setValue(7);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0], std::make_pair(5, 7));
    EXPECT_EQ(static_cast<int>(value), 7);
    value.setValue(7);
    // An equal set is dropped before it touches the previous value, so this is still the 5 from
    // the change to 7.
    EXPECT_EQ(value.PreValue(), 5);
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST(ObservableValue, FloatingEqualityIsPlainEquality) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ObFloat f(std::numeric_limits<float>::quiet_NaN());
    Recorder<ObFloat> rf;
    f.AddObserver(rf.callback(), false);
    f.setValue(std::numeric_limits<float>::quiet_NaN());
    f.setValue(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(rf.calls.size(), 2u);  // NaN never equals NaN: every assignment is a change
    EXPECT_TRUE(std::isnan(rf.calls[1].first) && std::isnan(rf.calls[1].second));

    ObDouble d(0.0);
    Recorder<ObDouble> rd;
    d.AddObserver(rd.callback(), false);
    // -0.0 equals 0.0, so nothing is notified and nothing is stored either: the value keeps its
    // positive sign.
    d.setValue(-0.0);
    EXPECT_TRUE(rd.calls.empty());
    EXPECT_FALSE(std::signbit(d.Value()));

    // The template's own equality counts NaN as equal to NaN.
    PlainDouble plain(nan);
    int calls = 0;
    plain.AddObserver(PlainDouble::Callback([&](PlainDouble&) { ++calls; }), false);
    // Of the three sets only the middle one counts: NaN to NaN is equal here, NaN to -0.0 is a
    // change, and -0.0 to 0.0 is equal again.
    plain.setValue(nan);
    plain.setValue(-0.0);
    plain.setValue(0.0);
    EXPECT_EQ(calls, 1);
}

TEST(ObservableValue, DecimalEqualityIgnoresTheScale) {
    ObDecimal value(Decimal(10, 1));
    Recorder<ObDecimal> rec;
    value.AddObserver(rec.callback(), false);
    // Decimal(10, 1) is 1.0 and Decimal(100, 2) is 1.00, the same number. The set is dropped and
    // the stored scale stays 1.
    value.setValue(Decimal(100, 2));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(value.Value().scale(), 1);
    // A step adds one and keeps the scale, so 1.0 becomes 2.0.
    ++value;
    EXPECT_EQ(value.Value().ToString(), "2.0");
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST(ObservableValue, StepsWrapAtTheWidthWithoutOverflow) {
    ObByte byte(255);
    Recorder<ObByte> rec;
    byte.AddObserver(rec.callback(), false);
    // 255 + 1 keeps its low eight bits, which are 0. The wrap is an ordinary change: it updates
    // the previous value and notifies.
    ++byte;
    EXPECT_EQ(byte.Value(), 0);
    EXPECT_EQ(byte.PreValue(), 255);
    EXPECT_EQ(rec.calls.size(), 1u);

    ObSByte sbyte(127);
    EXPECT_EQ((++sbyte).Value(), -128);
    // Starts from the -128 left by the line above, so the step changed the object itself and not a
    // copy.
    EXPECT_EQ((--sbyte).Value(), 127);
    ObEncShort shortValue(std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ((--shortValue).Value(), std::numeric_limits<std::int16_t>::max());
    ObInt intValue(std::numeric_limits<std::int32_t>::max());
    // Signed overflow is undefined in C++, so this wrap to the minimum cannot rest on a plain
    // increment of the stored integer.
    EXPECT_EQ((++intValue).Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ((--intValue).Value(), std::numeric_limits<std::int32_t>::max());
    ObEncInt encInt(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ((--encInt).Value(), std::numeric_limits<std::int32_t>::max());
    ObLong longValue(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((++longValue).Value(), std::numeric_limits<std::int64_t>::min());
    ObEncLong encLong(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((--encLong).Value(), std::numeric_limits<std::int64_t>::max());
    ObUInt uintValue(0);
    EXPECT_EQ((--uintValue).Value(), std::numeric_limits<std::uint32_t>::max());
    ObULong ulongValue(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ((++ulongValue).Value(), 0u);
    ObChar charValue(u'\xFFFF');
    EXPECT_EQ((++charValue).Value(), u'\0');
    ObUShort ushortValue(0);
    EXPECT_EQ((--ushortValue).Value(), 65535);
    // Floating types step by 1.0, here from the zero of the parameterless constructor; below, -0.5
    // becomes 0.5.
    ObEncFloat floatValue;
    EXPECT_EQ((++floatValue).Value(), 1.0f);
    ObEncDouble doubleValue(-0.5);
    EXPECT_EQ((++doubleValue).Value(), 0.5);
}

TEST(ObservableValue, ExplicitConversionsAreUnchecked) {
    // A plain cast of a negative floating value to an unsigned type is undefined in C++. These
    // operators fix the result as the bits of the signed integer, so -1 becomes all ones.
    EXPECT_EQ(static_cast<std::uint32_t>(ObDouble(-1.0)), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<std::uint64_t>(ObFloat(-1.0f)), ~std::uint64_t{0});
    // 1e19 is above the signed 64-bit maximum of about 9.22e18 but fits the unsigned type, so a
    // detour through the signed one alone would not give this result.
    EXPECT_EQ(static_cast<std::uint64_t>(ObDouble(1e19)), 10000000000000000000ull);
    EXPECT_EQ(static_cast<std::int8_t>(ObDouble(-3.9)), -3);
    // 300.7 is cut to 300, and its low eight bits are 300 − 256 = 44.
    EXPECT_EQ(static_cast<std::uint8_t>(ObDouble(300.7)), 44);  // through a 32-bit integer, then narrowed
    // For a signed 32-bit target NaN becomes 0, and a value far too large, such as 1e300 below,
    // stops at the maximum.
    EXPECT_EQ(static_cast<std::int32_t>(ObDouble(std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(static_cast<std::int32_t>(ObDouble(1e300)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(static_cast<std::uint64_t>(ObInt(-1)), ~std::uint64_t{0});      // sign-extended
    EXPECT_EQ(static_cast<std::int64_t>(ObUInt(0xFFFFFFFFu)), 4294967295ll);  // zero-extended
    // 0x100000001 is 2^32 + 1, and the low 32 bits hold 1.
    EXPECT_EQ(static_cast<std::int32_t>(ObLong(0x100000001ll)), 1);           // truncated
    // The same 16 bits read as -1 in a signed 16-bit integer and as 65535 in a wider one, because
    // the character type is unsigned.
    EXPECT_EQ(static_cast<std::int16_t>(ObChar(u'\xFFFF')), -1);
    EXPECT_EQ(static_cast<std::int32_t>(ObChar(u'\xFFFF')), 65535);
    // 2^64 − 1 has no exact float, and the nearest one is 2^64.
    EXPECT_EQ(static_cast<float>(ObULong(std::numeric_limits<std::uint64_t>::max())),
              18446744073709551616.0f);
    EXPECT_EQ(static_cast<double>(ObEncInt(3)), 3.0);
    EXPECT_EQ(static_cast<std::int32_t>(ObDecimal(Decimal(-15, 1))), -1);
    // Decimals are the exception to unchecked conversion: 256 does not fit a byte and throws
    // instead of wrapping to 0.
    EXPECT_THROW(static_cast<void>(static_cast<std::uint8_t>(ObEncDecimal(Decimal(256)))),
                 std::overflow_error);
}

TEST(ObservableValue, TextFormOfTheSecondTemplate) {
    EXPECT_EQ(ObEncBool(true).ToString(), "True");
    EXPECT_EQ(ObEncInt(-42).ToString(), "-42");
    EXPECT_EQ(ObEncChar(u'A').ToString(), "A");
    // One 16-bit unit becomes three UTF-8 bytes here, so the text is encoded and not merely
    // narrowed.
    EXPECT_EQ(ObEncChar(u'\xAC00').ToString(), "\xEA\xB0\x80");
    // The scale shows in the text, so the trailing zero of 1.50 is kept.
    EXPECT_EQ(ObEncDecimal(Decimal(150, 2)).ToString(), "1.50");
    EXPECT_EQ(ObEncDouble(0.5).ToString(), "0.5");
    EXPECT_EQ(ObEncULong(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

TEST(ObservableValue, ParameterlessConstructorsStartAtZero) {
    EXPECT_FALSE(ObEncBool().Value());
    EXPECT_EQ(ObEncInt().Value(), 0);
    EXPECT_EQ(ObEncLong().Value(), 0);
    EXPECT_EQ(ObEncFloat().Value(), 0.0f);
    EXPECT_EQ(ObEncDouble().Value(), 0.0);
}

TEST(ObservableValue, ThrowingObserverIsDroppedAndTheSetStands) {
    testing_support::LogCapture log;
    ObEncLong money(100);
    Recorder<ObEncLong> rec;
    // Registered before the recorder, so the recorder's call proves that the walk went on after
    // the throw.
    money.AddObserver(ObEncLong::Callback([](ObEncLong&) { throw std::runtime_error("screen gone"); }),
                      false);
    money.AddObserver(rec.callback(), false);
    EXPECT_NO_THROW(money.setValue(50));
    // The new value is stored before observers run, and a throwing one does not undo it.
    EXPECT_EQ(money.Value(), 50);
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_TRUE(log.Contains("screen gone"));
    money.setValue(60);
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST(ObservableValue, ObserverSettingAgainRunsANestedChangeFirst) {
    ObEncInt level(1);
    std::vector<std::string> journal;
    level.AddObserver(ObEncInt::Callback([&](ObEncInt& ob) {
                          journal.push_back("first" + std::to_string(ob.Value()));
                          if (ob.Value() == 2) ob.setValue(3);
                      }),
                      false);
    level.AddObserver(
        ObEncInt::Callback([&](ObEncInt& ob) {
            // Previous and current value are written side by side, so "second23" means from 2 to
            // 3.
            journal.push_back("second" + std::to_string(ob.PreValue()) + std::to_string(ob.Value()));
        }),
        false);
    // The outer set takes 1 to 2 and the first observer sets 3. The nested walk tells the second
    // observer 2 to 3; the outer walk then reaches it as well, and it reads the same pair again.
    // It never sees 1 to 2.
    level.setValue(2);
    // The nested change notifies everyone; the rest of the outer walk then sees the newest value.
    EXPECT_EQ(journal, (std::vector<std::string>{"first2", "first3", "second23", "second23"}));
}

// A captured pile whose score observer replaces the pile: the set ends with the observer that destroyed
// the value, also inside a nested change, and the later observers are not called.
TEST(ObservableValue, ObserverThatDestroysTheOwnerEndsTheSet) {
    struct Pile {
        ObEncInt score{0};
    };
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "destroyed in a nested change" : "destroyed in the change");
        auto pile = std::make_unique<Pile>();
        std::vector<std::string> journal;
        pile->score.AddObserver(ObEncInt::Callback([&](ObEncInt& ob) {
                                    journal.push_back("first" + std::to_string(ob.Value()));
                                    // Has to be the last use of ob in this handler, since the
                                    // nested set reaches the observer below, which destroys it.
                                    if (nested && ob.Value() == 1) ob.setValue(2);
                                }),
                                false);
        pile->score.AddObserver(ObEncInt::Callback([&](ObEncInt& ob) {
                                    // Read before the reset, because ob is a member of the pile.
                                    journal.push_back("replace" + std::to_string(ob.Value()));
                                    pile.reset();
                                }),
                                false);
        pile->score.AddObserver(ObEncInt::Callback([&](ObEncInt&) { journal.push_back("late"); }), false);
        pile->score.setValue(1);
        EXPECT_FALSE(pile);
        // In the nested run the pile goes at value 2, inside the first observer's call for 1. The
        // outer walk must end as well, so there is neither "replace1" nor "late".
        EXPECT_EQ(journal, nested ? (std::vector<std::string>{"first1", "first2", "replace2"})
                                  : (std::vector<std::string>{"first1", "replace1"}));
    }
}

TEST(ObservableValue, AfterRestoreNotifiesWithoutChanging) {
    ObInt points(3);
    points.setValue(4);
    Recorder<ObInt> rec;
    points.AddObserver(rec.callback(), false);
    points.OnBeforeStore();
    EXPECT_TRUE(rec.calls.empty());
    // Observers are told again with the pair as it stands, 3 and 4; the previous value is not
    // moved up to 4.
    points.OnAfterRestore();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0], std::make_pair(3, 4));
}

TEST(ObservableValue, SettersOfOneObjectDoNotInterleave) {
    // Two threads set the same value; an observer never finds another setter inside the same object.
    ObEncInt counter(0);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    counter.AddObserver(ObEncInt::Callback([&](ObEncInt&) {
                            // fetch_add returns the count from before, so anything but 0 means
                            // that another thread is inside the observer at this moment.
                            if (inside.fetch_add(1) != 0) overlapped = true;
                            inside.fetch_sub(1);
                        }),
                        false);
    auto writer = [&](int base) {
        for (int i = 1; i <= 2000; ++i) counter.setValue(base + i);
    };
    // The ranges 1 to 2000 and 100001 to 102000 do not meet, so each set is a real change and
    // calls the observer, however the threads alternate.
    std::thread t1(writer, 0), t2(writer, 100000);
    t1.join();
    t2.join();
    EXPECT_FALSE(overlapped);
}

TEST(ObservableValue, WorksThroughTheInterface) {
    ObEncFloat scale(1.0f);
    // Changes go through the interface, and the last check reads the object directly to show that
    // both share one state.
    IObservableType<float>& view = scale;
    view.setValue(2.0f);
    EXPECT_EQ(view.Value(), 2.0f);
    EXPECT_EQ(view.PreValue(), 1.0f);
    view.ResetPrevalue();
    EXPECT_EQ(scale.PreValue(), 2.0f);
}
