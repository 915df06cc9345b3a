#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cloud/CloudData.h"
#include "core/cloud/CloudObservableValue.h"
#include "core/cloud/CloudValueDateTime.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/serialization/BinaryNames.h"
#include "engine/text/Base64.h"
#include "services/LocalCloudSave.h"
#include "services/ScriptedCloudSave.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra::CloudStore;
using Zendra::EncryptPrefs;
using engine::DateTime;
using engine::PlayerPrefs;
using Registry = CloudValue<>;

namespace {

struct PlayRecord {
    int m_iTotalWin = 0;
    std::int64_t m_iTotalEarnMoney = 0;
    std::string m_szName;
    bool operator==(const PlayRecord&) const = default;

    static const engine::BinaryClass<PlayRecord>& binaryClass() {
        static const auto description = engine::BinaryClass<PlayRecord>("PlayRecord", engine::BinaryNames::GameLibrary)
                                            .Member("m_iTotalWin", &PlayRecord::m_iTotalWin)
                                            .Member("m_iTotalEarnMoney", &PlayRecord::m_iTotalEarnMoney)
                                            .Member("m_szName", &PlayRecord::m_szName);
        return description;
    }
};

using MailList = std::vector<std::int32_t>;

// A headless engine on a manual clock, the player's data in a temporary folder, the scripted cloud
// installed and the registry as at a fresh start.
class CloudValueTest : public testing_support::EngineTest {
protected:
    CloudValueTest() {
        UseDevice(persistent);
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        EncryptPrefs::LoadVector();
        Zendra::TimeManager::ResetState();
        services::ICloudSave::SetDefaultInstance(cloud);
        Registry::ResetRegistry();
    }
    ~CloudValueTest() override {
        services::ICloudSave::SetDefaultInstance(nullptr);
        Registry::ResetRegistry();
        Zendra::TimeManager::ResetState();
        engine::Application::SetPersistentDataPath("");
    }

    static void UseDevice(const testing_support::TempFolder& folder) {
        engine::Application::SetPersistentDataPath(folder.path().string());
        PlayerPrefs::Reload();
    }

    // The cloud side of `key` as the installed service holds it.
    template <class T>
    std::optional<T> CloudSide(const std::string& key) const {
        auto entry = services::ICloudSave::DefaultInstance()->dataSet()->Find(key);
        if (!entry) return std::nullopt;
        return services::CloudCodec<T>::Decode(entry->bytes);
    }

    int Warnings(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos;
        return n;
    }

    testing_support::TempFolder persistent;
    std::shared_ptr<services::ScriptedCloudSave> cloud = std::make_shared<services::ScriptedCloudSave>();
};

// A bare value over the generic layer, counting its initialisations.
class Probe final : public CloudValue<std::int32_t, services::CloudInt> {
public:
    Probe(std::string key, std::vector<std::string>& initialized)
        : CloudValue(std::move(key), CloudMergeRule::Latest, 3, -1, &EncryptPrefs::SetInt, &EncryptPrefs::GetInt),
          m_initialized(initialized) {
        InitializeOrDefer();
    }
    std::int32_t value() const override { return m_value; }
    void setValue(const std::int32_t& newValue) override { m_value = newValue; }
    void Initialize(const std::string& key, CloudMergeRule type, const std::int32_t& value,
                    const std::int32_t& defaultValue) override {
        m_initialized.push_back(key);
        m_cloudValue.emplace(cloudDataSet(), key, ToServiceRule(type), value, defaultValue);
    }

private:
    std::vector<std::string>& m_initialized;
    std::int32_t m_value = 0;
};

// One value of every class, under fixed keys.
struct AllValues {
    CloudObEncInt level{"CLOUD_LEVEL", CloudMergeRule::Highest, 1, 1};
    CloudObEncLong money{"CLOUD_PLAYER_MONEY", CloudMergeRule::Latest, 0, 0};
    CloudObEncBool flag{"FLAG", CloudMergeRule::Latest, false, false};
    CloudObEncFloat ratio{"RATIO", CloudMergeRule::Latest, 0.0f, 0.0f};
    CloudObEncDouble rate{"RATE", CloudMergeRule::Latest, 0, 0.0};
    CloudValueDateTime when{"WHEN", CloudMergeRule::Latest, DateTime::MinValue(), DateTime(2020, 1, 1)};
    CloudData<PlayRecord> record{"CLOUD_PLAY_RECORD", CloudMergeRule::Latest};
    CloudData<MailList> mails{"CLOUD_RECEIVED_MAIL_LIST", CloudMergeRule::Latest};

    void SetSample() {
        level.SetValue(12);
        money.SetValue(5'000'000'000);
        flag.SetValue(true);
        ratio.SetValue(0.75f);
        rate.SetValue(-2.5e10);
        when.SetValue(DateTime(2026, 5, 6, 7, 8, 9));
        record.SetValue(std::make_shared<PlayRecord>(PlayRecord{4, 70000, "고스톱"}));
        mails.SetValue(std::make_shared<MailList>(MailList{3, 1, 4}));
    }
    void ExpectSample() const {
        EXPECT_EQ(level.value(), 12);
        EXPECT_EQ(money.value(), 5'000'000'000);
        EXPECT_TRUE(flag.value());
        EXPECT_EQ(ratio.value(), 0.75f);
        EXPECT_EQ(rate.value(), -2.5e10);
        EXPECT_EQ(when.value().Ticks(), DateTime(2026, 5, 6, 7, 8, 9).Ticks());
        ASSERT_TRUE(record.value());
        EXPECT_EQ(*record.value(), (PlayRecord{4, 70000, "고스톱"}));
        ASSERT_TRUE(mails.value());
        EXPECT_EQ(*mails.value(), (MailList{3, 1, 4}));
    }
};

}  // namespace

TEST_F(CloudValueTest, PendingValuesAreInitialisedOnceInTheOrderMade) {
    std::vector<std::string> initialized;
    Probe first("FIRST", initialized);
    Probe second("SECOND", initialized);
    {
        // Destroyed while its initialisation is pending: it must not be reached later.
        Probe gone("GONE", initialized);
    }
    EXPECT_FALSE(Registry::isInitialized());
    EXPECT_EQ(first.key(), "");
    EXPECT_EQ(first.defaultValue(), 0);
    first.PushLocal();
    first.PullLocal();
    EXPECT_FALSE(EncryptPrefs::HasKey("FIRST")) << "without a cloud side, pushes and pulls do nothing";

    Registry::ReqInitialize();
    Registry::ReqInitialize();
    EXPECT_TRUE(Registry::isInitialized());
    EXPECT_EQ(initialized, (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_EQ(first.key(), "FIRST");
    EXPECT_EQ(first.defaultValue(), -1);
    EXPECT_EQ(first.value(), 0) << "the initial value goes to the cloud side only";
    EXPECT_EQ(CloudSide<std::int32_t>("FIRST"), 3);

    Probe later("LATER", initialized);
    EXPECT_EQ(later.key(), "LATER");
    EXPECT_EQ(initialized.size(), 3u);
}

TEST_F(CloudValueTest, SavesBeforeAnyPullAreSkippedWithAWarningButSetValueWrites) {
    Registry::ReqInitialize();
    CloudObEncInt level("CLOUD_LEVEL", CloudMergeRule::Highest, 1, 1);
    CloudObEncLong money("CLOUD_PLAYER_MONEY", CloudMergeRule::Latest, 100, 0);
    level.setValue(5);

    Registry::ReqCommitCloud();
    EXPECT_EQ(CloudSide<std::int32_t>("CLOUD_LEVEL"), 1);
    EXPECT_EQ(CloudSide<std::int64_t>("CLOUD_PLAYER_MONEY"), 100);
    EXPECT_EQ(Warnings("CloudValue.SaveCloud() is failed! not loaded yet : key = CLOUD_LEVEL"), 1);
    EXPECT_EQ(Warnings("CloudValue.SaveCloud() is failed! not loaded yet : key = CLOUD_PLAYER_MONEY"), 1);
    Registry::ReqPushLocal();
    EXPECT_EQ(Warnings("CloudValue.SaveLocal() is failed! not loaded yet"), 2);
    EXPECT_FALSE(EncryptPrefs::HasKey("CLOUD_LEVEL"));

    money.SetValue(250);
    EXPECT_FALSE(money.isLoaded());
    EXPECT_EQ(EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY", -1), 250);

    // Once pulled (here from the local copies, the cloud side's default for a missing one), every live
    // value reaches its cloud side.
    Registry::ReqPullLocal();
    EXPECT_TRUE(level.isLoaded());
    EXPECT_EQ(level.value(), 1);
    EXPECT_EQ(money.value(), 250);
    level.setValue(8);
    Registry::ReqCommitCloud();
    EXPECT_EQ(CloudSide<std::int32_t>("CLOUD_LEVEL"), 8);
    EXPECT_EQ(CloudSide<std::int64_t>("CLOUD_PLAYER_MONEY"), 250);
}

TEST_F(CloudValueTest, APullNotifiesTheObserversOnlyWhenTheValueChanges) {
    Registry::ReqInitialize();
    CloudObEncInt count("EntryCount", CloudMergeRule::Latest, 0, 0);
    int calls = 0;
    count.observer().AddObserver(Zendra::EventEx::On<Zendra::ObEncInt&>([&calls](Zendra::ObEncInt&) { ++calls; }),
                                 false);
    cloud->SetCloud({{"EntryCount", {services::CloudKind::Int, services::MergeRule::Latest,
                                      services::CloudCodec<std::int32_t>::Encode(7), 1}}});
    cloud->LoadAsync({});
    cloud->DeliverAnswers();
    Registry::ReqPullCloud();
    EXPECT_EQ(count.value(), 7);
    EXPECT_EQ(calls, 1);
    Registry::ReqPullCloud();
    EXPECT_EQ(calls, 1);
}

TEST_F(CloudValueTest, AnObserverThatDestroysTheValueDuringSetValueEndsTheWrite) {
    Registry::ReqInitialize();
    auto count = std::make_unique<CloudObEncInt>("EntryCount", CloudMergeRule::Latest, 0, 0);
    count->observer().AddObserver(
        Zendra::EventEx::On<Zendra::ObEncInt&>([&count](Zendra::ObEncInt&) { count.reset(); }), false);
    count->SetValue(3);
    EXPECT_EQ(count, nullptr);
}

TEST_F(CloudValueTest, TheDoublesInitialValueIsAWholeNumber) {
    Registry::ReqInitialize();
    CloudObEncDouble rate("RATE", CloudMergeRule::Lowest, 3, 0.5);
    EXPECT_EQ(CloudSide<double>("RATE"), 3.0);
    EXPECT_EQ(rate.defaultValue(), 0.5);
    EXPECT_EQ(services::ICloudSave::DefaultInstance()->dataSet()->Find("RATE")->rule, services::MergeRule::Lowest);
}

TEST_F(CloudValueTest, AnAbsentRecordTravelsAsAnEmptyText) {
    Registry::ReqInitialize();
    CloudData<PlayRecord> record("CLOUD_PLAY_RECORD", CloudMergeRule::Latest);
    Registry::ReqPullLocal();
    EXPECT_EQ(record.value(), nullptr);
    EXPECT_EQ(record.defaultValue(), nullptr);
    Registry::ReqCommitCloud();
    Registry::ReqPushLocal();
    EXPECT_EQ(CloudSide<std::string>("CLOUD_PLAY_RECORD"), "");
    ASSERT_TRUE(EncryptPrefs::HasKey("CLOUD_PLAY_RECORD"));
    EXPECT_EQ(EncryptPrefs::GetString("CLOUD_PLAY_RECORD", "x"), "");
    const std::string stored = PlayerPrefs::GetString(EncryptPrefs::EncryptKey("CLOUD_PLAY_RECORD").value());
    EXPECT_TRUE(stored.ends_with(EncryptPrefs::STRING_POSTFIX)) << stored;

    // With a default: "" reads as it; a record's text is the Base64 of its serialisation.
    const auto fallback = std::make_shared<PlayRecord>(PlayRecord{0, 0, "new"});
    EXPECT_EQ(CloudData<PlayRecord>::ToCloudValue("", fallback), fallback);
    const std::string text = CloudData<PlayRecord>::ToCloudString(std::make_shared<PlayRecord>(PlayRecord{2, 3, "a"}));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::BinaryFormatter().Serialize(PlayRecord{2, 3, "a"}, bytes));
    EXPECT_EQ(text, engine::Base64::Encode(bytes));
    // The owners change the shared record in place, then write it.
    record.SetValue(std::make_shared<PlayRecord>());
    record.value()->m_iTotalWin = 9;
    record.PushLocal();
    EXPECT_EQ(CloudData<PlayRecord>::ToCloudValue(EncryptPrefs::GetString("CLOUD_PLAY_RECORD"), nullptr)->m_iTotalWin, 9);
}

// What a run wrote and saved, a new process reads back: through the local copies, and through the cloud.
TEST_F(CloudValueTest, ValuesWrittenAndSavedReadBackEqualInANewProcess) {
    {
        Registry::ReqInitialize();
        AllValues values;
        Registry::ReqPullLocal();
        values.SetSample();
        ASSERT_TRUE(EncryptPrefs::Save());
    }
    PlayerPrefs::Reload();
    Registry::ResetRegistry();
    services::ICloudSave::SetDefaultInstance(std::make_shared<services::ScriptedCloudSave>());
    {
        AllValues values;
        Registry::ReqInitialize();
        Registry::ReqPullLocal();
        values.ExpectSample();
    }

    testing_support::TempFolder cloudFolder, otherDevice;
    auto saveOrLoad = [](bool save) {
        std::promise<services::CloudResult> done;
        auto future = done.get_future();
        auto answer = [&done](const services::CloudResult& result) { done.set_value(result); };
        if (save)
            services::ICloudSave::DefaultInstance()->SaveAsync(answer);
        else
            services::ICloudSave::DefaultInstance()->LoadAsync(answer);
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get().success;
    };
    Registry::ResetRegistry();
    services::ICloudSave::SetDefaultInstance(std::make_shared<services::LocalCloudSave>(cloudFolder.path(), ""));
    {
        AllValues values;
        Registry::ReqInitialize();
        Registry::ReqPullLocal();
        Registry::ReqCommitCloud();
        ASSERT_TRUE(saveOrLoad(true));
    }
    // Another process on a device with no local copies at all.
    UseDevice(otherDevice);
    Registry::ResetRegistry();
    services::ICloudSave::SetDefaultInstance(std::make_shared<services::LocalCloudSave>(cloudFolder.path(), ""));
    AllValues values;
    Registry::ReqInitialize();
    ASSERT_TRUE(saveOrLoad(false));
    Registry::ReqPullCloud();
    Registry::ReqPushLocal();
    values.ExpectSample();
    EXPECT_EQ(EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), 5'000'000'000);
}

TEST_F(CloudValueTest, DamagedLocalCopiesReadAsDefaultsAndLeaveTheOthersIntact) {
    Registry::ReqInitialize();
    AllValues values;
    Registry::ReqPullLocal();
    values.SetSample();
    ASSERT_TRUE(EncryptPrefs::Save());

    EncryptPrefs::SetLong("WHEN", -5);                        // ticks that are no date
    EncryptPrefs::SetString("CLOUD_PLAY_RECORD", "not*base64");  // deciphers, but is not Base64
    const std::string notARecord = engine::Base64::Encode(std::vector<std::uint8_t>{1, 2, 3});
    EncryptPrefs::SetString("CLOUD_RECEIVED_MAIL_LIST", notARecord);
    PlayerPrefs::SetString(EncryptPrefs::EncryptKey("CLOUD_LEVEL").value(), "garbage!I");
    ASSERT_TRUE(EncryptPrefs::Save());
    PlayerPrefs::Reload();
    log.Clear();

    Registry::ResetRegistry();
    services::ICloudSave::SetDefaultInstance(std::make_shared<services::ScriptedCloudSave>());
    AllValues again;
    Registry::ReqInitialize();
    Registry::ReqPullLocal();
    EXPECT_EQ(again.when.value().Ticks(), DateTime(2020, 1, 1).Ticks());
    EXPECT_EQ(again.record.value(), nullptr);
    EXPECT_EQ(again.mails.value(), nullptr);
    EXPECT_EQ(again.level.value(), 1);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("WHEN"));
    EXPECT_EQ(again.money.value(), 5'000'000'000);
    EXPECT_TRUE(again.flag.value());
    EXPECT_EQ(again.ratio.value(), 0.75f);
    EXPECT_EQ(again.rate.value(), -2.5e10);
}

// Device A backs up; device B, with other values of its own, loads at its next start. A value's write
// time is that of the backup that changed it.
TEST_F(CloudValueTest, TwoDevicesMergeByEachValuesRule) {
    testing_support::TempFolder cloudFolder, deviceA, deviceB;
    cloudFolder.Write("offline", "");
    const std::filesystem::path offline = cloudFolder / "offline" / "cloud";
    struct Progress {
        CloudObEncLong money{"CLOUD_PLAYER_MONEY", CloudMergeRule::Latest, 0, 0};
        CloudObEncInt level{"CLOUD_LEVEL", CloudMergeRule::Highest, 1, 1};
        CloudObEncInt best{"BEST_TURNS", CloudMergeRule::Lowest, 99, 99};
        CloudObEncLong rival{"CLOUD_RIVAL_MONEY", CloudMergeRule::Latest, 0, 0};
    };
    auto wait = [](auto call) {
        std::promise<bool> done;
        auto future = done.get_future();
        call([&done](const services::CloudResult& result) { done.set_value(result.success); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    };
    // One run of the game on `device`: the values come from the local copies, `play` changes them, and
    // a backup commits them to the cloud at `cloudPath` (which may be out of reach).
    auto run = [&](const testing_support::TempFolder& device, const std::filesystem::path& cloudPath,
                   auto play) {
        UseDevice(device);
        Registry::ResetRegistry();
        auto service = std::make_shared<services::LocalCloudSave>(cloudPath, device / "cloud_device");
        services::ICloudSave::SetDefaultInstance(service);
        Progress values;
        Registry::ReqInitialize();
        Registry::ReqPullLocal();
        play(values);
        Registry::ReqCommitCloud();
        const bool saved = wait([&](auto done) { service->SaveAsync(done); });
        Registry::ReqPushLocal();
        EncryptPrefs::Save();
        return saved;
    };

    const std::int64_t minute = 60 * engine::kTicksPerSecond;
    EXPECT_FALSE(run(deviceB, offline, [](Progress& b) {
        b.money.SetValue(500);
        b.level.SetValue(9);
        b.best.SetValue(40);
    }));
    clock().SetUtcTicks(clock().utcNowTicks() + minute);
    EXPECT_TRUE(run(deviceA, cloudFolder.path(), [](Progress& a) {
        a.money.SetValue(1000);
        a.level.SetValue(7);
        a.best.SetValue(30);
        a.rival.SetValue(111);
    }));
    clock().SetUtcTicks(clock().utcNowTicks() + minute);
    EXPECT_FALSE(run(deviceB, offline, [](Progress& b) { b.rival.SetValue(777); }));

    // Device B starts again and its cloud load succeeds.
    UseDevice(deviceB);
    Registry::ResetRegistry();
    auto service = std::make_shared<services::LocalCloudSave>(cloudFolder.path(), deviceB / "cloud_device");
    services::ICloudSave::SetDefaultInstance(service);
    Progress b;
    Registry::ReqInitialize();
    ASSERT_TRUE(wait([&](auto done) { service->LoadAsync(done); }));
    Registry::ReqPullCloud();
    Registry::ReqPushLocal();
    EXPECT_EQ(b.money.value(), 1000) << "Latest: A's backup changed it after B's";
    EXPECT_EQ(b.rival.value(), 777) << "Latest: B's backup changed it after A's";
    EXPECT_EQ(b.level.value(), 9) << "Highest";
    EXPECT_EQ(b.best.value(), 30) << "Lowest";
    EXPECT_EQ(EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), 1000) << "the local copies follow";
}

// Every class of value keeps, beside its local copy, when that copy's content last changed: by the data
// set's clock, or the cloud side's own time for a copy that came from the cloud side.
TEST_F(CloudValueTest, ALocalCopyKeepsTheTimeItsContentWasWritten) {
    std::int64_t now = 100;
    cloud->dataSet()->SetClock([&now] { return now; });
    Registry::ReqInitialize();
    AllValues values;
    Registry::ReqPullLocal();
    values.SetSample();
    const std::vector<std::string> keys{
        "CLOUD_LEVEL",       "CLOUD_PLAYER_MONEY",      "FLAG", "RATIO", "RATE", "WHEN",
        "CLOUD_PLAY_RECORD", "CLOUD_RECEIVED_MAIL_LIST"};
    for (const std::string& key : keys) EXPECT_EQ(Registry::LocalWriteTime(key), 100) << key;

    now = 200;
    Registry::ReqPushLocal();
    values.money.SetValue(5'000'000'000);
    EXPECT_EQ(Registry::LocalWriteTime("CLOUD_PLAYER_MONEY"), 100) << "the same content";
    values.money.SetValue(7);
    values.record.value()->m_iTotalWin = 5;
    values.record.SaveLocal();
    EXPECT_EQ(Registry::LocalWriteTime("CLOUD_PLAY_RECORD"), 200);
    EXPECT_EQ(Registry::LocalWriteTime("CLOUD_PLAYER_MONEY"), 200);
    Registry::ReqCommitCloud();

    // A backup from elsewhere written at 250, merged in at 300.
    cloud->SetCloud(
        {{"CLOUD_PLAYER_MONEY", services::CloudEntry{services::CloudKind::Long, services::MergeRule::Latest,
                                                     services::CloudCodec<std::int64_t>::Encode(9), 250}}});
    std::optional<bool> loaded;
    cloud->LoadAsync([&loaded](const services::CloudResult& result) { loaded = result.success; });
    now = 300;
    cloud->DeliverAnswers();
    ASSERT_EQ(loaded, true);
    Registry::ReqPullCloud();
    Registry::ReqPushLocal();
    EXPECT_EQ(values.money.value(), 9);
    EXPECT_EQ(Registry::LocalWriteTime("CLOUD_PLAYER_MONEY"), 250) << "the cloud side's time";
    EXPECT_EQ(Registry::LocalWriteTime("CLOUD_LEVEL"), 100) << "unchanged by the load";
}

// An unchanged value is not written again, but a copy the store no longer holds as pushed (deleted,
// damaged, its write time gone, the whole store reloaded) is.
TEST_F(CloudValueTest, AnUnchangedPushLeavesTheCopyAndALostCopyIsWrittenAgain) {
    std::int64_t now = 100;
    cloud->dataSet()->SetClock([&now] { return now; });
    Registry::ReqInitialize();
    AllValues values;
    Registry::ReqPullLocal();
    values.SetSample();
    const std::vector<std::string> keys{"CLOUD_LEVEL", "CLOUD_PLAY_RECORD", "CLOUD_RECEIVED_MAIL_LIST"};
    const auto texts = [&keys] {
        std::vector<std::string> stored;
        for (const std::string& key : keys) stored.push_back(EncryptPrefs::StoredText(key));
        return stored;
    };
    const std::vector<std::string> pushed = texts();
    now = 200;
    Registry::ReqPushLocal();
    EXPECT_EQ(texts(), pushed) << "nothing to write";

    const std::function<void(const std::string&)> losses[] = {
        [](const std::string& key) { EncryptPrefs::DeleteKey(key); },
        [](const std::string& key) { EncryptPrefs::SetString(key, "damaged"); },
        [](const std::string& key) { EncryptPrefs::DeleteKey(Registry::LocalWriteTimeKey(key)); },
    };
    for (const auto& lose : losses) {
        for (const std::string& key : keys) lose(key);
        Registry::ReqPushLocal();
        for (const std::string& key : keys) {
            EXPECT_TRUE(Registry::LocalWriteTime(key).has_value()) << key;
            EXPECT_NE(EncryptPrefs::StoredText(key), "") << key;
        }
    }
    PlayerPrefs::DeleteAll();
    Registry::ReqPushLocal();
    Registry::ReqPullLocal();
    values.ExpectSample();
}
