#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "services/CloudFolder.h"
#include "services/CloudVariable.h"
#include "services/LocalCloudSave.h"
#include "services/ScriptedCloudSave.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

template <class T>
CloudEntry Entry(const T& value, std::int64_t writeTime, MergeRule rule = MergeRule::Latest) {
    return CloudEntry{CloudCodec<T>::kind, rule, CloudCodec<T>::Encode(value), writeTime};
}

// A data set whose write stamps the test sets.
struct Device {
    std::int64_t now = 0;
    std::shared_ptr<CloudDataSet> dataSet = std::make_shared<CloudDataSet>([this] { return now; });
};

// Waits (bounded) for one answer of the service and gives it with the thread it ran on.
struct Answer {
    std::promise<std::pair<CloudResult, std::thread::id>> promise;
    CloudCallback callback() {
        return [this](const CloudResult& result) { promise.set_value({result, std::this_thread::get_id()}); };
    }
    std::pair<CloudResult, std::thread::id> Wait() {
        auto future = promise.get_future();
        if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "no answer";
            return {};
        }
        return future.get();
    }
};

CloudResult SaveAndWait(ICloudSave& service) {
    Answer answer;
    service.SaveAsync(answer.callback());
    return answer.Wait().first;
}

CloudResult LoadAndWait(ICloudSave& service) {
    Answer answer;
    service.LoadAsync(answer.callback());
    return answer.Wait().first;
}

struct ReplaceCase {
    const char* name;
    MergeRule rule;
    CloudEntry kept;
    CloudEntry incoming;
    bool tieReplaces;
    bool replaces;
};

}  // namespace

TEST(CloudEntryTest, EachRuleDecidesWhichCopyIsKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ReplaceCase cases[] = {
        {"latest: written later wins", MergeRule::Latest, Entry(5, 100), Entry(1, 200), false, true},
        {"latest: written earlier loses", MergeRule::Latest, Entry(5, 200), Entry(9, 100), false, false},
        {"latest: a tie keeps unless told", MergeRule::Latest, Entry(5, 100), Entry(9, 100), false, false},
        {"latest: a tie replaces when told", MergeRule::Latest, Entry(5, 100), Entry(9, 100), true, true},
        {"highest: greater wins, however old", MergeRule::Highest, Entry(5, 200), Entry(9, 1), false, true},
        {"highest: smaller loses", MergeRule::Highest, Entry(5, 1), Entry(3, 200), false, false},
        {"highest: negative long", MergeRule::Highest, Entry<std::int64_t>(-7, 0), Entry<std::int64_t>(-3, 0), false,
         true},
        {"lowest: smaller wins", MergeRule::Lowest, Entry(5, 200), Entry(-2, 1), false, true},
        {"lowest: greater loses", MergeRule::Lowest, Entry(5, 1), Entry(8, 200), false, false},
        {"highest: text by bytes", MergeRule::Highest, Entry<std::string>("abc", 0), Entry<std::string>("abd", 0),
         false, true},
        {"highest: a NaN never wins", MergeRule::Highest, Entry(1.0f, 0), Entry(nan, 9), false, false},
        {"lowest: a number beats a NaN", MergeRule::Lowest, Entry(nan, 0), Entry(7.0f, 0), false, true},
        {"highest: later date", MergeRule::Highest, Entry(engine::DateTime(2026, 1, 1), 0),
         Entry(engine::DateTime(2026, 1, 2), 0), false, true},
        {"another kind never replaces", MergeRule::Latest, Entry(5, 0), Entry<std::int64_t>(5, 9), false, false},
    };
    for (const ReplaceCase& c : cases) EXPECT_EQ(Replaces(c.rule, c.kept, c.incoming, c.tieReplaces), c.replaces) << c.name;
}

TEST(CloudDataSetTest, VariablesReadAndWriteTheirKeyAndStampOnlyRealChanges) {
    Device device;
    device.now = 100;
    CloudInt level(device.dataSet, "CLOUD_LEVEL", MergeRule::Highest, 1, -1);
    CloudString list(device.dataSet, "LIST", MergeRule::Latest, "", "");
    EXPECT_EQ(level.Key(), "CLOUD_LEVEL");
    EXPECT_EQ(level.Value(), 1);
    EXPECT_EQ(level.DefaultValue(), -1);
    EXPECT_EQ(device.dataSet->Find("CLOUD_LEVEL")->writeTime, 0);

    level.setValue(1);
    EXPECT_EQ(device.dataSet->Find("CLOUD_LEVEL")->writeTime, 0) << "an unchanged value is no write";
    level.setValue(4);
    EXPECT_EQ(level.Value(), 4);
    EXPECT_EQ(device.dataSet->Find("CLOUD_LEVEL")->writeTime, 100);

    // Made again with the same kind (another owner, or after a load): the value stays, the rule is new.
    CloudInt again(device.dataSet, "CLOUD_LEVEL", MergeRule::Lowest, 0, 0);
    EXPECT_EQ(again.Value(), 4);
    EXPECT_EQ(device.dataSet->Find("CLOUD_LEVEL")->rule, MergeRule::Lowest);

    // Made again as another kind: the old reader sees no value of its kind any more and reads its default.
    CloudLong other(device.dataSet, "CLOUD_LEVEL", MergeRule::Latest, 7, 0);
    EXPECT_EQ(other.Value(), 7);
    EXPECT_EQ(level.Value(), -1);
    level.setValue(9);
    EXPECT_EQ(other.Value(), 7) << "a write of another kind is refused";

    // An unknown rule is taken as Latest.
    CloudBool flag(device.dataSet, "FLAG", static_cast<MergeRule>(7), true, false);
    EXPECT_EQ(device.dataSet->Find("FLAG")->rule, MergeRule::Latest);
    EXPECT_TRUE(flag.Value());
}

TEST(CloudFolderTest, EntriesSurviveTheFileAndDamageCostsOnlyTheDamagedKey) {
    testing_support::TempFolder cloud;
    CloudFolder folder(cloud.path());
    CloudEntries entries{
        {"CLOUD_LEVEL", Entry(12, 5, MergeRule::Highest)},
        {"키\t이름\n", Entry<std::string>(std::string("a\0b\n", 4), 6)},
        {"WHEN", Entry(engine::DateTime(2026, 3, 4, 5, 6, 7), 7, MergeRule::Lowest)},
        {"RATIO", Entry(0.25, 8)},
    };
    std::string error;
    CloudEntries read;
    ASSERT_TRUE(folder.Read(read, error)) << "no file is an empty cloud";
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(folder.Write(entries, error)) << error;
    ASSERT_TRUE(folder.Read(read, error)) << error;
    EXPECT_EQ(read, entries);
    EXPECT_EQ(cloud.List(), std::vector<std::string>{CloudFolder::FILE_NAME}) << "no temporary file is left";

    // One changed character in one line: that key is left out, the others read as written.
    std::string text = cloud.Read(CloudFolder::FILE_NAME);
    const std::size_t line = text.find('\n', text.find('\n') + 1) + 1;
    text[line + 2] = text[line + 2] == 'A' ? 'B' : 'A';
    cloud.Write(CloudFolder::FILE_NAME, text);
    ASSERT_TRUE(folder.Read(read, error));
    EXPECT_EQ(read.size(), entries.size() - 1);
    for (const auto& [key, entry] : read) EXPECT_EQ(entry, entries.at(key)) << key;
    EXPECT_TRUE(cloud.Has(CloudFolder::DAMAGED_FILE_NAME)) << "a copy is kept aside";

    // A value that is no value of its kind, or a line cut short, is damage too.
    int damaged = 0;
    CloudEntries one{{"N", CloudEntry{CloudKind::Int, MergeRule::Latest, "abc", 0}}};
    ASSERT_TRUE(CloudFolder::Decode(CloudFolder::Encode(one), read, damaged));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(damaged, 1);
    std::string cut = CloudFolder::Encode(entries);
    cut.pop_back();
    ASSERT_TRUE(CloudFolder::Decode(cut, read, damaged));
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(read.size(), entries.size() - 1);

    // A damaged header: the whole file is set aside and the read fails, so no caller takes an empty
    // cloud for the player's save.
    cloud.Write(CloudFolder::FILE_NAME, "not a cloud save\n");
    EXPECT_FALSE(folder.Read(read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cloud.Has(CloudFolder::FILE_NAME));
    EXPECT_EQ(cloud.Read(CloudFolder::DAMAGED_FILE_NAME), "not a cloud save\n");
}

// Two devices, one shared cloud folder: device A saves, device B (with other values) loads.
class TwoDevicesTest : public ::testing::Test {
protected:
    testing_support::TempFolder cloud, deviceFolderA, deviceFolderB;
    Device a, b;
    LocalCloudSave serviceA{cloud.path(), deviceFolderA.path(), a.dataSet};
    LocalCloudSave serviceB{cloud.path(), deviceFolderB.path(), b.dataSet};
};

TEST_F(TwoDevicesTest, ALoadMergesTheOtherDevicesSaveByEachKeysRule) {
    CloudLong moneyA(a.dataSet, "MONEY_OLDER_HERE", MergeRule::Latest, 0, 0);
    CloudLong newerA(a.dataSet, "MONEY_NEWER_HERE", MergeRule::Latest, 0, 0);
    CloudInt levelA(a.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    CloudInt lowA(a.dataSet, "BEST_TIME", MergeRule::Lowest, 0, 0);
    CloudString onlyA(a.dataSet, "ONLY_A", MergeRule::Latest, "", "");
    a.now = 200;
    moneyA.setValue(1000);
    newerA.setValue(1000);
    levelA.setValue(7);
    lowA.setValue(30);
    onlyA.setValue("mail");
    ASSERT_TRUE(SaveAndWait(serviceA).success);

    CloudLong moneyB(b.dataSet, "MONEY_OLDER_HERE", MergeRule::Latest, 0, 0);
    CloudLong newerB(b.dataSet, "MONEY_NEWER_HERE", MergeRule::Latest, 0, 0);
    CloudInt levelB(b.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    CloudInt lowB(b.dataSet, "BEST_TIME", MergeRule::Lowest, 0, 0);
    b.now = 100;
    moneyB.setValue(500);
    levelB.setValue(9);
    lowB.setValue(45);
    b.now = 300;
    newerB.setValue(700);
    ASSERT_TRUE(LoadAndWait(serviceB).success);

    EXPECT_EQ(moneyB.Value(), 1000) << "Latest: A's copy was written after B's";
    EXPECT_EQ(newerB.Value(), 700) << "Latest: B's copy was written after A's";
    EXPECT_EQ(levelB.Value(), 9) << "Highest";
    EXPECT_EQ(lowB.Value(), 30) << "Lowest";
    EXPECT_EQ(CloudString(b.dataSet, "ONLY_A", MergeRule::Latest, "", "").Value(), "mail")
        << "a key B did not know yet comes with the load";
}

TEST_F(TwoDevicesTest, ASaveKeepsWhatTheRulesKeepAndTheKeysOnlyTheCloudKnows) {
    CloudInt levelA(a.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    CloudString onlyA(a.dataSet, "ONLY_A", MergeRule::Latest, "", "");
    a.now = 200;
    levelA.setValue(7);
    onlyA.setValue("kept");
    ASSERT_TRUE(SaveAndWait(serviceA).success);

    // B never loaded: its lower level and its later money go up without undoing A's higher level.
    CloudInt levelB(b.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    CloudLong moneyB(b.dataSet, "MONEY", MergeRule::Latest, 0, 0);
    b.now = 300;
    levelB.setValue(3);
    moneyB.setValue(42);
    ASSERT_TRUE(SaveAndWait(serviceB).success);

    CloudEntries stored;
    std::string error;
    ASSERT_TRUE(CloudFolder(cloud.path()).Read(stored, error));
    EXPECT_EQ(CloudCodec<std::int32_t>::Decode(stored.at("LEVEL").bytes), 7);
    EXPECT_EQ(CloudCodec<std::int64_t>::Decode(stored.at("MONEY").bytes), 42);
    EXPECT_EQ(stored.at("ONLY_A").bytes, "kept");
    EXPECT_EQ(stored.at("MONEY").writeTime, 300);
}

TEST_F(TwoDevicesTest, AnswersComeOnAWorkerThreadInTheOrderAsked) {
    CloudInt levelA(a.dataSet, "LEVEL", MergeRule::Latest, 0, 0);
    a.now = 10;
    levelA.setValue(5);
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    auto record = [&](int index) {
        return [&, index](const CloudResult& result) {
            EXPECT_TRUE(result.success) << index;
            std::lock_guard lock(mutex);
            order.push_back(index);
            threads.push_back(std::this_thread::get_id());
        };
    };
    Answer last;
    serviceA.SaveAsync(record(0));
    serviceA.LoadAsync(record(1));
    serviceA.SaveAsync(record(2));
    serviceA.LoadAsync(last.callback());
    EXPECT_TRUE(last.Wait().first.success);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const std::thread::id& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(TwoDevicesTest, ADamagedCloudFailsTheLoadAndTheNextSaveStartsAfresh) {
    CloudInt levelB(b.dataSet, "LEVEL", MergeRule::Latest, 0, 0);
    b.now = 5;
    levelB.setValue(4);
    cloud.Write(CloudFolder::FILE_NAME, "garbage");
    const CloudResult load = LoadAndWait(serviceB);
    EXPECT_FALSE(load.success);
    EXPECT_FALSE(load.error.empty());
    EXPECT_EQ(levelB.Value(), 4) << "a failed load changes nothing";

    ASSERT_TRUE(SaveAndWait(serviceB).success);
    CloudInt levelA(a.dataSet, "LEVEL", MergeRule::Latest, 0, 0);
    ASSERT_TRUE(LoadAndWait(serviceA).success);
    EXPECT_EQ(levelA.Value(), 4);
    EXPECT_TRUE(cloud.Has(CloudFolder::DAMAGED_FILE_NAME));
}

// A save that could not upload still leaves the committed value on the device for the next run's merge.
TEST_F(TwoDevicesTest, TheDeviceKeepsItsDataSetBetweenRuns) {
    CloudInt levelA(a.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    a.now = 300;
    levelA.setValue(7);
    ASSERT_TRUE(SaveAndWait(serviceA).success);

    {
        // B's run without a reachable cloud: the upload fails.
        cloud.Write("blocked", "");
        Device offline;
        LocalCloudSave unreachable(cloud / "blocked" / "cloud", deviceFolderB.path(), offline.dataSet);
        CloudInt level(offline.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
        offline.now = 100;
        level.setValue(9);
        EXPECT_FALSE(SaveAndWait(unreachable).success);
    }

    // B's next run: its data set comes back from the device folder and wins the Highest merge.
    Device next;
    LocalCloudSave again(cloud.path(), deviceFolderB.path(), next.dataSet);
    CloudInt level(next.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    EXPECT_EQ(level.Value(), 9);
    ASSERT_TRUE(LoadAndWait(again).success);
    EXPECT_EQ(level.Value(), 9);

    // A damaged device copy is set aside and the device starts afresh.
    deviceFolderA.Write(CloudFolder::FILE_NAME, "damaged");
    Device fresh;
    LocalCloudSave restarted(cloud.path(), deviceFolderA.path(), fresh.dataSet);
    EXPECT_FALSE(fresh.dataSet->Find("LEVEL").has_value());
    EXPECT_TRUE(deviceFolderA.Has(CloudFolder::DAMAGED_FILE_NAME));
}

// Kept in the preference store, the device's data set reaches the device in the store's own save: what a
// commit changed is in the save made just after it, before any upload, and the device writes no file of
// its own.
TEST(LocalCloudSaveInPreferencesTest, TheDevicesDataSetGoesOutWithTheStoresSave) {
    testing_support::PlayerDataFolder player;
    testing_support::TempFolder cloud, earlier;
    {
        // Where an earlier version kept it.
        Device before;
        LocalCloudSave kept(cloud / "unused", earlier.path(), before.dataSet);
        CloudInt level(before.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
        level.setValue(4);
        ASSERT_TRUE(SaveAndWait(kept).success);
    }
    {
        Device device;
        std::shared_ptr<LocalCloudSave> service =
            LocalCloudSave::InPreferences(cloud / "blocked" / "cloud", earlier.path(), device.dataSet);
        CloudInt level(device.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
        EXPECT_EQ(level.Value(), 4) << "the earlier folder's copy is taken";
        std::filesystem::remove_all(earlier.path());
        level.setValue(9);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // The upload fails: the committed value is on the device all the same.
        cloud.Write("blocked", "");
        EXPECT_FALSE(SaveAndWait(*service).success);
        EXPECT_FALSE(std::filesystem::exists(earlier.path())) << "no device file";
        level.setValue(11);
    }
    // A run that stopped after the store's save: the data set of that save.
    engine::PlayerPrefs::Reload();
    {
        Device next;
        std::shared_ptr<LocalCloudSave> service =
            LocalCloudSave::InPreferences(cloud.path(), earlier.path(), next.dataSet);
        EXPECT_EQ(CloudInt(next.dataSet, "LEVEL", MergeRule::Highest, 0, 0).Value(), 9);
    }
    // A damaged copy in the store: the device starts afresh.
    engine::PlayerPrefs::SetString(LocalCloudSave::PREFS_KEY, "damaged");
    Device fresh;
    std::shared_ptr<LocalCloudSave> service =
        LocalCloudSave::InPreferences(cloud.path(), earlier.path(), fresh.dataSet);
    EXPECT_FALSE(fresh.dataSet->Find("LEVEL").has_value());
}

TEST(ScriptedCloudSaveTest, RequestsWaitForDeliveryAndFollowTheScript) {
    Device device;
    ScriptedCloudSave service(device.dataSet);
    CloudInt level(device.dataSet, "LEVEL", MergeRule::Highest, 0, 0);
    device.now = 50;
    level.setValue(3);

    int answers = 0;
    CloudResult last;
    auto count = [&](const CloudResult& result) {
        ++answers;
        last = result;
    };
    service.SaveAsync(count);
    level.setValue(8);  // after the save was asked: not part of it
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(service.pendingAnswers(), 1);
    EXPECT_EQ(service.DeliverAnswers(), 1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(last.success);
    EXPECT_EQ(CloudCodec<std::int32_t>::Decode(service.cloud().at("LEVEL").bytes), 3);

    service.SetCloud({{"LEVEL", Entry(11, 1, MergeRule::Highest)}});
    service.SetLoadResult({false, "offline"});
    service.LoadAsync(count);
    service.DeliverAnswers();
    EXPECT_FALSE(last.success);
    EXPECT_EQ(last.error, "offline");
    EXPECT_EQ(level.Value(), 8);

    service.SetLoadResult({true, {}});
    service.LoadAsync(count);
    EXPECT_EQ(level.Value(), 8) << "nothing is merged inside the call";
    service.DeliverAnswers();
    EXPECT_TRUE(last.success);
    EXPECT_EQ(level.Value(), 11);
    EXPECT_EQ(service.saveCount(), 1);
    EXPECT_EQ(service.loadCount(), 2);
    EXPECT_EQ(answers, 3);
}
