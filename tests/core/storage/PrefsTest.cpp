/*
 * Checks the typed preference holders against the encrypted store beneath them. A holder keeps a
 * key, a default and a cached value: reading asks the store and falls back to the cache, while
 * setting compares with the cache and, on a difference, writes and then calls the subscribed
 * listeners. The tests therefore often write through EncryptPrefs behind a holder's back, to tell
 * a store read from a cached answer. The encryption key has to be set before an entry is touched,
 * which the fixture does ahead of each test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/storage/PrefsBool.h"
#include "core/storage/PrefsDateTime.h"
#include "core/storage/PrefsFloat.h"
#include "core/storage/PrefsInt.h"
#include "core/storage/PrefsLong.h"
#include "engine/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "tests/support/TempFolder.h"

using namespace Zendra;

namespace {

// Each test starts with an empty store in a temporary player's data folder.
class PrefsTest : public testing_support::PersistentDataTest {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs with the key unset.
    void SetUp() override { ASSERT_TRUE(AesEncryptor::SetKeyString("plumbMarrowQuill")); }

    // Gives the entry as PlayerPrefs holds it, found by its encrypted name but with the value left
    // undecrypted. An absent entry gives "".
    static std::string Raw(const std::string& name) {
        return engine::PlayerPrefs::GetString(EncryptPrefs::EncryptKey(name).value(), "");
    }
};

// Collects what a change listener is given.
template <class T>
struct Listener {
    std::vector<T> calls;
    // The lambda holds this object's address, so a Listener must stay where it was built: a copy's
    // list would still push into the original's calls. Keeping the list as a member also lets a
    // test hand the same one to Subscribe again or to Unsubscribe.
    EventEx::On<T> list{[this](const T& value) { calls.push_back(value); }};
};

}  // namespace

TEST_F(PrefsTest, AnIntWritesOnlyRealChangesAndTellsItsListeners) {
    PrefsInt bonus("BONUS_PEE_COUNT", 3);
    Listener<std::int32_t> listener;
    bonus.Subscribe(listener.list, false);

    EXPECT_EQ(bonus.Value(), 3);
    // Equal to the default just read, so neither an entry nor a call results.
    bonus.setValue(3);
    EXPECT_FALSE(EncryptPrefs::HasKey("BONUS_PEE_COUNT"));
    EXPECT_TRUE(listener.calls.empty());

    bonus.setValue(4);
    // The stored text is 44 characters followed by a type mark, here "!I" for an int. With a
    // shorter text, such as that of a missing entry, substr would throw.
    EXPECT_EQ(Raw("BONUS_PEE_COUNT").substr(44), "!I");
    EXPECT_EQ(EncryptPrefs::GetInt("BONUS_PEE_COUNT"), 4);
    EXPECT_EQ(listener.calls, std::vector<std::int32_t>{4});
    EXPECT_EQ(PrefsInt("BONUS_PEE_COUNT", 3).Value(), 4);  // another holder of the same key
}

TEST_F(PrefsTest, ABoolIsAnIntEntryAboveZero) {
    struct Case {
        std::int32_t stored;
        bool expected;
    };
    // 2 and -1 show that the rule is "above zero" and not "other than zero". The default is true,
    // so the two false results can only come from the store.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{-1, false}}) {
        EncryptPrefs::SetInt("STEAL_ON_KISS", c.stored);
        EXPECT_EQ(PrefsBool("STEAL_ON_KISS", true).Value(), c.expected) << c.stored;
    }

    PrefsBool confirm("CONFIRM_SHAKE", true);
    EXPECT_TRUE(confirm.Value());
    confirm.setValue(false);
    EXPECT_EQ(Raw("CONFIRM_SHAKE").substr(44), "!I");
    // The default 9 tells a stored 0 from a missing entry.
    EXPECT_EQ(EncryptPrefs::GetInt("CONFIRM_SHAKE", 9), 0);
    EncryptPrefs::SetBool("CONFIRM_SHAKE", true);  // a bool entry is another type: the cache answers
    EXPECT_FALSE(confirm.Value());
    EXPECT_TRUE(PrefsBool::IntToBool(3));
    EXPECT_EQ(PrefsBool::BoolToInt(true), 1);
}

TEST_F(PrefsTest, SubscribeAddsOnceAndMayCallAtOnce) {
    EncryptPrefs::SetLong("PREFS_FOCUSED_TIME_SAVED_TIME", 77);
    PrefsLong saved("PREFS_FOCUSED_TIME_SAVED_TIME", 0);
    Listener<std::int64_t> now, later;
    saved.Subscribe(now.list, true);
    saved.Subscribe(now.list, true);  // already there: not added again, but called at once again
    saved.Subscribe(later.list, false);
    // Both values are the stored 77, not the default 0, so the immediate call reads the store.
    EXPECT_EQ(now.calls, (std::vector<std::int64_t>{77, 77}));
    EXPECT_TRUE(later.calls.empty());

    saved.setValue(78);
    // A single 78 shows that the second Subscribe left one registration, not two.
    EXPECT_EQ(now.calls, (std::vector<std::int64_t>{77, 77, 78}));
    EXPECT_EQ(later.calls, std::vector<std::int64_t>{78});

    saved.Unsubscribe(now.list);
    saved.setValue(79);
    EXPECT_EQ(now.calls.size(), 3u);
    EXPECT_EQ(later.calls, (std::vector<std::int64_t>{78, 79}));
}

// A listener that sets the preference again runs a complete nested change; the listeners after it in the
// outer change still receive that change's own value, not the newer one.
TEST_F(PrefsTest, EachChangeGivesItsListenersItsOwnValue) {
    PrefsInt bonus("BONUS_PEE_COUNT", 3);
    std::vector<std::string> journal;
    bonus.Subscribe(EventEx::On<std::int32_t>([&](const std::int32_t& v) {
                        journal.push_back("first" + std::to_string(v));
                        // The guard on 4 ends the recursion: the nested call arrives with 5 and
                        // sets nothing.
                        if (v == 4) bonus.setValue(5);
                    }),
                    false);
    bonus.Subscribe(EventEx::On<std::int32_t>(
                        [&](const std::int32_t& v) { journal.push_back("second" + std::to_string(v)); }),
                    false);
    bonus.setValue(4);
    // Setting 4 calls the first listener, which sets 5; that change runs through both listeners
    // before the outer one goes on to the second listener with its own 4.
    EXPECT_EQ(journal, (std::vector<std::string>{"first4", "first5", "second5", "second4"}));
    // The outer change must not store its value after calling the listeners, or 4 would overwrite
    // the newer 5.
    EXPECT_EQ(bonus.Value(), 5);
    EXPECT_EQ(EncryptPrefs::GetInt("BONUS_PEE_COUNT"), 5);
}

TEST_F(PrefsTest, ReadsGoToTheStoreSetsCompareWithTheCache) {
    PrefsInt level("SAVE_LEVEL", 0);
    // This read fills the cache with 0, which the set below is compared with.
    EXPECT_EQ(level.Value(), 0);
    EncryptPrefs::SetInt("SAVE_LEVEL", 5);  // another writer
    level.setValue(0);                      // equal to the cached 0: nothing written
    EXPECT_EQ(EncryptPrefs::GetInt("SAVE_LEVEL"), 5);
    EXPECT_EQ(level.Value(), 5);

    // The conversion reads on a copy: the member stays unread, so its set reads the store first.
    PrefsInt fresh("FRESH", 0);
    EncryptPrefs::SetInt("FRESH", 7);
    const std::int32_t converted = fresh;
    EXPECT_EQ(converted, 7);
    // Moves the store away from 7. Had the conversion filled the member's cache with 7, the set
    // below would count as no change; instead it reads 9 first, finds a difference, writes and
    // notifies.
    EncryptPrefs::SetInt("FRESH", 9);
    Listener<std::int32_t> listener;
    fresh.Subscribe(listener.list, false);
    fresh.setValue(7);
    EXPECT_EQ(listener.calls, std::vector<std::int32_t>{7});
    EXPECT_EQ(EncryptPrefs::GetInt("FRESH"), 7);
}

TEST_F(PrefsTest, MissingOtherTypedAndDamagedEntriesReadAsTheCachedValue) {
    PrefsFloat today("PREFS_FOCUSED_TIME_TODAY", 0);
    today.setValue(12.5f);
    // Replaces the float entry by a string entry of the same name. Its text looks like the number
    // but is not converted, so the cached 12.5 answers.
    EncryptPrefs::SetString("PREFS_FOCUSED_TIME_TODAY", "12.5");
    EXPECT_EQ(today.Value(), 12.5f);
    // Keeps the float mark but only 40 of the 44 characters before it, so the type matches and the
    // content cannot be read.
    engine::PlayerPrefs::SetString(EncryptPrefs::EncryptKey("PREFS_FOCUSED_TIME_TODAY").value(),
                                   Raw("PREFS_FOCUSED_TIME_TODAY").substr(0, 40) + "!F");
    EXPECT_EQ(today.Value(), 12.5f);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(today.Value(), 12.5f);
}

TEST_F(PrefsTest, NaNNeverEqualsItselfSoEverySetOfItWrites) {
    PrefsFloat value("F", 0);
    Listener<float> listener;
    value.Subscribe(listener.list, false);
    // Differs from the cached 0; the next set differs too, because NaN != NaN, which makes two
    // calls.
    value.setValue(NAN);
    value.setValue(NAN);
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_TRUE(std::isnan(EncryptPrefs::GetFloat("F")));
    // Ordering follows another rule than setting: NaN sorts below a number and equal to itself.
    EXPECT_EQ(PrefsFloatStorage::Compare(NAN, 1.0f), -1);
    EXPECT_EQ(PrefsFloatStorage::Compare(NAN, NAN), 0);
}

TEST_F(PrefsTest, ComparisonsReadBothValues) {
    PrefsInt a("A", 1), b("B", 2);
    EXPECT_LT(a.CompareTo(b), 0);
    EXPECT_FALSE(a.Equals(b));
    // Written past the holder: a becomes 2 only if the comparison reads the store again and does
    // not use the earlier 1.
    EncryptPrefs::SetInt("A", 2);
    EXPECT_EQ(a.CompareTo(b), 0);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.ToString(), "2");

    PrefsBool no("NO", false), yes("YES", true);
    EXPECT_LT(no.CompareTo(yes), 0);
    EXPECT_GT(yes.CompareTo(no), 0);
}

TEST_F(PrefsTest, ADateKeepsItsTicksButNotItsKind) {
    using engine::DateTime;
    using engine::DateTimeKind;
    PrefsDateTime notice("PREFS_KEY_NOTICE", DateTime::MinValue());
    EXPECT_EQ(notice.Value().Ticks(), 0);

    const DateTime local(2024, 3, 1, 9, 30, 0, DateTimeKind::Local);
    Listener<DateTime> listener;
    notice.Subscribe(listener.list, false);
    notice.setValue(local);
    EXPECT_EQ(EncryptPrefs::GetLong("PREFS_KEY_NOTICE"), local.Ticks());
    const DateTime read = notice.Value();
    EXPECT_EQ(read.Ticks(), local.Ticks());
    // Only the ticks are stored, as a long, so the Local kind is lost on reading.
    EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified);

    // Dates are compared by ticks alone, so a change of kind neither writes nor notifies.
    notice.setValue(DateTime::SpecifyKind(local, DateTimeKind::Utc));  // same ticks: no change
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(notice.ToString(), "03/01/2024 09:30:00");
}

TEST_F(PrefsTest, StoredTicksOutsideTheDatesReadAsTheCachedValueWithALogLine) {
    std::vector<std::string> errors;
    // The sink refers to the local errors list, so the previous one must be put back before the
    // test ends. The checks below are EXPECTs, which do not return early and skip that.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    const engine::DateTime fallback(2000, 1, 1);
    // One tick beyond each end of the valid range, then the extremes of the 64-bit type.
    for (const std::int64_t ticks :
         {std::int64_t{-1}, engine::DateTime::MaxTicks + 1, INT64_MIN, INT64_MAX}) {
        errors.clear();
        EncryptPrefs::SetLong("PREFS_LAST_FETCHED_SERVER_TIME", ticks);
        EncryptPrefs::SetInt("OTHER", 5);
        // A new holder each round, so the cache has nothing but the fallback to give.
        PrefsDateTime fetched("PREFS_LAST_FETCHED_SERVER_TIME", fallback);
        EXPECT_EQ(fetched.Value(), fallback) << ticks;
        EXPECT_EQ(errors.size(), 1u) << ticks;
        EXPECT_EQ(EncryptPrefs::GetLong("PREFS_LAST_FETCHED_SERVER_TIME"), ticks);  // left as it is
        EXPECT_EQ(EncryptPrefs::GetInt("OTHER"), 5);
    }
    // The upper bound itself is still valid: MaxTicks reads as MaxValue, not as the fallback.
    EncryptPrefs::SetLong("PREFS_LAST_FETCHED_SERVER_TIME", engine::DateTime::MaxTicks);
    EXPECT_EQ(PrefsDateTime("PREFS_LAST_FETCHED_SERVER_TIME", fallback).Value(),
              engine::DateTime::MaxValue());
    engine::Log::SetSink(previous);
}
