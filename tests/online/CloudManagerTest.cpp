/*
 * Tests the cloud manager from start to quit: which copy of a value wins at a load, when the local
 * copies are written, which result code a caller gets, and what the popup flow shows. The fixture
 * holds two cloud-backed values whose local and cloud copies differ, so the number read back tells
 * which copy was used. A test starts the manager, then calls Answer, which delivers the service's
 * replies on a worker thread and runs a frame in which the main thread handles them. The registry,
 * the manager's state and the default service instances are static, so the fixture resets them
 * before and after each test, and the table-driven tests renew what they need for each row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/cloud/CloudObservableValue.h"
#include "core/components/NetworkStatus.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/device/Device.h"
#include "online/CloudManager.h"
#include "services/CloudFolder.h"
#include "services/CloudVariable.h"
#include "services/LocalCloudSave.h"
#include "services/LocalGameService.h"
#include "services/ScriptedGameService.h"
#include "tests/shell/ServiceFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra::CloudStore;
using Zendra::EncryptPrefs;
using Registry = CloudValue<>;
namespace EventEx = Zendra::EventEx;

namespace {

constexpr const char* LEVEL = "CLOUD_LEVEL";
constexpr const char* MONEY = "CLOUD_PLAYER_MONEY";
// Later than any write of the device's clock: the cloud's copy wins by the Latest rule.
constexpr std::int64_t CLOUD_TIME = std::numeric_limits<std::int64_t>::max() / 2;

// Counts the answers a caller got.
struct Caller {
    // The codes are kept in order instead of a bare count, so one comparison shows both what was
    // answered and that it was answered once.
    std::vector<RESULT_CODE> codes;
    void OnResult(RESULT_CODE code) { codes.push_back(code); }
    // Binds this object's address, so a Caller must live until its answer has come. Two callbacks
    // made from the same Caller count as the same one, which the test of waiting callers relies
    // on.
    EventEx::On<RESULT_CODE> callback() { return EventEx::On<RESULT_CODE>(this, &Caller::OnResult); }
};

// A game service that notes, when asked to save, what the cloud side and the local copy of the level
// held at that moment.
class WatchedGameService : public services::ScriptedGameService {
public:
    // Takes both readings before passing the call on, so they show the order of the manager's
    // steps: whether the value was already committed, and whether the local copy was already
    // written. A missing entry reads as no value, a missing local copy as -1.
    void SaveCloud() override {
        const auto entry = dataSet()->Find(LEVEL);
        cloudSideAtSave = entry ? services::CloudCodec<std::int32_t>::Decode(entry->bytes) : std::nullopt;
        localCopyAtSave = EncryptPrefs::GetInt(LEVEL, -1);
        ScriptedGameService::SaveCloud();
    }
    std::optional<std::int32_t> cloudSideAtSave;
    std::int32_t localCopyAtSave = 0;
};

// A headless engine, a fresh player's data folder, the scripted analytics ready and the scripted game
// service installed; two cloud-backed values, whose local copies hold level 3 and money 300 and whose
// cloud copies hold level 9 and money 900.
class CloudManagerTest : public testing_support::ServiceTest {
protected:
    CloudManagerTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        EncryptPrefs::LoadVector();
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        Registry::ResetRegistry();
        CloudManager::ResetState();
        // This status is static and would carry over from a test that ran a network monitor. It
        // stays at not reachable for tests without a monitor, where a failed save must still not
        // be blamed on the network.
        Zendra::NetworkStatus::currentStatus.setValue(engine::NetworkReachability::NotReachable);
        MakeServiceReady();
        MakeValues();
        game->cloud()->SetCloud({{LEVEL, Entry<std::int32_t>(9)}, {MONEY, Entry<std::int64_t>(900)}});
        CloudManager::onLoadComplete.Add([this] { ++loadCompletes; });
    }
    ~CloudManagerTest() override {
        // Quitting writes the local copies once data is loaded, so it comes first, while the
        // values and the service are still in place.
        engine.Quit();
        CloudManager::ResetState();
        Registry::ResetRegistry();
        services::IGameService::SetDefaultInstance(nullptr);
        services::ICloudSave::SetDefaultInstance(nullptr);
        // The reachability belongs to the device and not to this fixture, so it is put back for
        // the tests that follow.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The values as a new run makes them, before the manager starts, over local copies of level 3 and
    // money 300.
    void MakeValues() {
        // The old pair is dropped before the new one registers the same keys. The local copies are
        // written here directly, without write times, before the manager starts and reads them.
        Registry::ResetRegistry();
        values.reset();
        values.emplace();
        EncryptPrefs::SetInt(LEVEL, 3);
        EncryptPrefs::SetLong(MONEY, 300);
    }
    CloudObEncInt& level() { return values->level; }
    CloudObEncLong& money() { return values->money; }

    // Entries carry the Latest rule, the level's too, although the level value itself is made with
    // Highest. The default time is half the largest 64-bit number, which leaves room for a test to
    // add 1 without overflow.
    template <class T>
    static services::CloudEntry Entry(T value, std::int64_t writeTime = CLOUD_TIME) {
        return services::CloudEntry{services::CloudCodec<T>::kind, services::MergeRule::Latest,
                                    services::CloudCodec<T>::Encode(value), writeTime};
    }

    CloudManager* StartManager(bool autoCloudLoad = true) {
        auto* manager = engine::Entity::Create("CloudManager")->AddComponent<CloudManager>();
        // Set after the component is added but before the frame that starts it, since the start
        // passes this flag on to the service.
        manager->autoCloudLoad = autoCloudLoad;
        Frames(1);
        return manager;
    }
    // The service answers, on a worker thread as the real one does, and the next frame hands them over.
    void Answer() {
        // The join ends the delivery before the frame runs, so one frame is enough to handle the
        // answers and no test has to wait on a clock.
        std::thread worker([this] { game->DeliverAnswers(); });
        worker.join();
        Frames(1);
    }
    // A failed assertion here returns from this helper only; the test that called it goes on.
    void StartLoaded() {
        StartManager();
        Answer();
        ASSERT_TRUE(CloudManager::isDataLoaded());
    }
    // What the local copy holds, read as a new run would.
    std::int32_t LocalLevel() const { return EncryptPrefs::GetInt(LEVEL, -1); }
    // The property can be set more than once in a run, so the last record counts. The result is
    // empty when it was never set.
    std::optional<std::string> GuestProperty() const {
        std::optional<std::string> last;
        for (const auto& record : analytics->records())
            if (record.name == CloudManager::GUEST_USER) last = record.property;
        return last;
    }
    void UseNetworkMonitor(engine::NetworkReachability reachability) {
        // The device's state is set before the monitor exists, so the monitor's first frame
        // already reports it, and the assertion makes sure that it did.
        engine::Device::SetInternetReachability(reachability);
        engine::Entity::Create("NetworkStatus")->AddComponent<Zendra::NetworkStatus>();
        Frames(1);
        ASSERT_EQ(Zendra::NetworkStatus::currentStatus.value(), reachability);
    }

    std::shared_ptr<WatchedGameService> game = std::make_shared<WatchedGameService>();
    // Held together in an optional so that a new run can be played by making both values afresh.
    struct Values {
        CloudObEncInt level{LEVEL, CloudMergeRule::Highest, 1, 1};
        CloudObEncLong money{MONEY, CloudMergeRule::Latest, 0, 0};
    };
    std::optional<Values> values;
    int loadCompletes = 0;
};

// The flags set up the run; level, money and guestUser are what must come out of it. autoSignIn is
// the result the service gives to its automatic sign-in, not whether one is asked for: the manager
// asks in each row.
struct StartCase {
    const char* name;
    bool autoCloudLoad;
    bool guest;
    bool autoSignIn;
    bool cloudReadOk;
    std::int32_t level;
    std::int64_t money;
    const char* guestUser;
};

}  // namespace

TEST_F(CloudManagerTest, StartingPutsTheDataInMemoryOnceFromTheCloudOrTheLocalCopies) {
    // Local copies hold 3 and 300, the cloud 9 and 900. Only the first row reaches the cloud: 9
    // wins as the higher level, and 900 because its write time is later than the local one. A
    // failed read does not make the player a guest: the offline row keeps "false", while a failed
    // sign-in gives "true".
    const StartCase cases[] = {
        {"signed in, cloud read", true, false, true, true, 9, 900, "false"},
        {"guest: sign-in skipped", true, true, true, true, 3, 300, "true"},
        {"sign-in failed", true, false, false, true, 3, 300, "true"},
        {"no network: the read fails", true, false, true, false, 3, 300, "false"},
        {"no automatic cloud load", false, false, true, true, 3, 300, "false"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloudManager::ResetState();
        // ResetState drops the handlers, so the counter is added again for each row; had the old
        // one stayed, a load would count twice.
        CloudManager::onLoadComplete.Add([this] { ++loadCompletes; });
        loadCompletes = 0;
        auto service = std::make_shared<WatchedGameService>();
        // The new service takes over the cloud contents before the old one is let go, so each row
        // starts from 9 and 900.
        service->cloud()->SetCloud(game->cloud()->cloud());
        game = service;
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        MakeValues();
        game->SetGuest(c.guest);
        game->SetAutoSignInResult(c.autoSignIn);
        if (!c.cloudReadOk) game->cloud()->SetLoadResult({false, "offline"});

        CloudManager* manager = StartManager(c.autoCloudLoad);
        EXPECT_EQ(game->lastSettings().autoLoad, c.autoCloudLoad);
        EXPECT_TRUE(game->lastSettings().saveEnabled && game->lastSettings().autoSignIn);
        // Without the automatic load the local copies are read at once, before any answer.
        EXPECT_EQ(CloudManager::isDataLoaded(), !c.autoCloudLoad);
        EXPECT_EQ(loadCompletes, c.autoCloudLoad ? 0 : 1);
        // In the row without the automatic load the data is already in memory. An answer arriving
        // now must not raise load-complete again, so the count stays at 1.
        Answer();
        EXPECT_TRUE(CloudManager::isDataLoaded());
        EXPECT_EQ(loadCompletes, 1);
        EXPECT_EQ(level().value(), c.level);
        EXPECT_EQ(money().value(), c.money);
        // In the first row this shows the local copy moving from 3 to 9 without a save being asked
        // for.
        EXPECT_EQ(LocalLevel(), c.level) << "the local copies hold what is in memory";
        EXPECT_EQ(GuestProperty(), c.guestUser);
        // The manager is taken out and a frame run, so that the next row starts with no manager in
        // the scene.
        engine.Destroy(manager->entity());
        Frames(1);
    }
}

// cloudMoney and cloudMoneyTime describe the cloud's entry, and money is the amount that must be
// kept. The local amount is 700 and the device's own entry 300 at time 1000 in each row.
struct ProgressCase {
    const char* name;
    std::int64_t cloudMoney;
    std::int64_t cloudMoneyTime;
    // When the local copy was written; none for a copy stored before write times were kept.
    std::optional<std::int64_t> localTime;
    std::int64_t money;
};

// With a local time, the later of local and cloud wins: 2000 beats 1000 and keeps 700, 5000 beats
// 2000 and takes 900, and 500 loses to 1000 and gives 300. Without one, the device's own entry
// stands in: a cloud still at 1000 holds nothing newer than this device's backup, so 700 stays,
// while a cloud at 5000 was written since and gives 900.
TEST_F(CloudManagerTest, AtTheNextStartTheCopyWrittenLastIsKept) {
    // The device's entries and the cloud hold this device's backup of money 300 at time 1000; the local
    // copy holds 700.
    const ProgressCase cases[] = {
        {"played since this device's backup", 300, 1000, 2000, 700},
        {"played since, and another device backed up later", 900, 5000, 2000, 900},
        {"played since another device's backup", 900, 5000, 6000, 700},
        {"written before this device's backup, whose local save was lost", 300, 1000, 500, 300},
        {"an old store without write times: played since the backup", 300, 1000, std::nullopt, 700},
        {"an old store without write times: another device backed up later", 900, 5000, std::nullopt, 900},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloudManager::ResetState();
        CloudManager::onLoadComplete.Add([this] { ++loadCompletes; });
        game = std::make_shared<WatchedGameService>();
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        game->dataSet()->Restore({{MONEY, Entry<std::int64_t>(300, 1000)}});
        // The level's entry has time 1, older than the other times in the table, so its 9 can only
        // win over the local 3 by being higher.
        game->cloud()->SetCloud({{MONEY, Entry<std::int64_t>(c.cloudMoney, c.cloudMoneyTime)},
                                 {LEVEL, Entry<std::int32_t>(9, 1)}});
        MakeValues();
        EncryptPrefs::SetLong(MONEY, 700);
        // The preference store is shared by the rows, so a row without a time must delete the key
        // that an earlier row wrote.
        if (c.localTime)
            EncryptPrefs::SetLong(Registry::LocalWriteTimeKey(MONEY), *c.localTime);
        else
            EncryptPrefs::DeleteKey(Registry::LocalWriteTimeKey(MONEY));
        StartManager();
        Answer();
        EXPECT_EQ(money().value(), c.money);
        EXPECT_EQ(EncryptPrefs::GetLong(MONEY), c.money);
        EXPECT_EQ(level().value(), 9) << "the higher level is kept, however old";
    }
}

TEST_F(CloudManagerTest, ProgressSurvivesAValueMadeLateAndASceneReload) {
    // With an empty cloud the values can only come from the local copies, so a lost local write
    // would show.
    game->cloud()->SetCloud({});
    // The scene itself makes the manager, so that a reload brings up a new one just as the first
    // load did.
    engine.RegisterScene("Play",
                         [] { engine::Entity::Create("CloudManager")->AddComponent<CloudManager>(); });
    ASSERT_TRUE(engine.LoadScene("Play"));
    Frames(1);
    // Made after the manager started, before the load: bound at once, over its stored local copy.
    EncryptPrefs::SetInt("CLOUD_SUPER_BET", 4);
    CloudObEncInt superBet{"CLOUD_SUPER_BET", CloudMergeRule::Latest, 0, 0};
    Answer();
    EXPECT_EQ(superBet.value(), 4);
    EXPECT_EQ(money().value(), 300);

    // The two values are changed in two ways on purpose: SetValue for the money, and setValue
    // below for a change that has not been written yet when the scene goes.
    money().SetValue(1234);
    superBet.setValue(5);  // the live value alone, written with the next local save
    CloudManager::ReloadScene();
    Frames(1);
    Answer();
    EXPECT_EQ(loadCompletes, 2);
    EXPECT_EQ(money().value(), 1234);
    EXPECT_EQ(superBet.value(), 5);
    // The test never calls SaveLocal, so the 5 must have been written on the way through the
    // reload.
    EXPECT_EQ(EncryptPrefs::GetInt("CLOUD_SUPER_BET"), 5);
}

TEST_F(CloudManagerTest, AValueMadeAfterTheLoadReadsItsLocalCopyAndSavesLikeTheOthers) {
    StartLoaded();
    EncryptPrefs::SetInt("CLOUD_SUPER_BET", 4);
    // No load follows, so the value has to find its local copy by itself when it is made.
    CloudObEncInt superBet{"CLOUD_SUPER_BET", CloudMergeRule::Latest, 0, 0};
    EXPECT_TRUE(superBet.isLoaded());
    EXPECT_EQ(superBet.value(), 4);
    superBet.setValue(6);
    superBet.SaveLocal();
    EXPECT_EQ(EncryptPrefs::GetInt("CLOUD_SUPER_BET"), 6);
    // Backs up without a callback, which is allowed. The value was made after the load, yet it
    // must be among those committed.
    CloudManager::SaveCloud(nullptr);
    Answer();
    EXPECT_EQ(services::CloudCodec<std::int32_t>::Decode(game->cloud()->cloud().at("CLOUD_SUPER_BET").bytes),
              6);
}

TEST_F(CloudManagerTest, AnswersOnTheWorkerWaitForTheMainThread) {
    StartManager();
    std::thread worker([this] { game->DeliverAnswers(); });
    worker.join();
    // The answers have been delivered by now, but no frame has run. The old level of 3 shows that
    // the worker thread changed nothing; the frame below brings the 9.
    EXPECT_FALSE(CloudManager::isDataLoaded());
    EXPECT_EQ(level().value(), 3);
    Frames(1);
    EXPECT_TRUE(CloudManager::isDataLoaded());
    EXPECT_EQ(level().value(), 9);
}

TEST_F(CloudManagerTest, AfterManySceneLoadsEachAnswerIsHandledOnce) {
    engine.RegisterScene("Play",
                         [] { engine::Entity::Create("CloudManager")->AddComponent<CloudManager>(); });
    ASSERT_TRUE(engine.LoadScene("Play"));
    Frames(1);
    Answer();
    ASSERT_EQ(loadCompletes, 1);
    constexpr int LOADS = 4;
    for (int i = 0; i < LOADS; ++i) {
        CloudManager::ReloadScene();
        // The reload must clear the loaded state at once, or a save made before the new load could
        // write old data.
        EXPECT_FALSE(CloudManager::isDataLoaded());
        Frames(1);
        Answer();
        // The first load counted 1, so the rounds give 2, 3, 4 and 5. If a replaced manager still
        // listened to the service, the count would run ahead.
        EXPECT_EQ(loadCompletes, 2 + i)
            << "one load-complete per answer, whatever number of managers started";
        EXPECT_TRUE(CloudManager::isDataLoaded());
    }
    EXPECT_EQ(game->initializeCount(), LOADS + 1);
    // One handler each, after five managers in turn: a manager that goes must take its own
    // handlers off the service.
    EXPECT_EQ(game->onLoadComplete.size(), 1);
    EXPECT_EQ(game->onSaveComplete.size(), 1);

    Caller restore;
    CloudManager::LoadCloud(restore.callback());
    Answer();
    EXPECT_EQ(restore.codes, std::vector{RESULT_CODE::SUCCESS});
    // Five scene loads and this restore make 6.
    EXPECT_EQ(loadCompletes, LOADS + 2);
}

// loaded, signedIn, saveOk and monitor set up the state, and code is the expected answer. atOnce
// marks a refusal, given inside the SaveCloud call itself without reaching the service. An empty
// monitor means that no network monitor runs.
struct SaveCase {
    const char* name;
    bool loaded;
    bool signedIn;
    bool saveOk;
    std::optional<engine::NetworkReachability> monitor;
    RESULT_CODE code;
    bool atOnce;
};

TEST_F(CloudManagerTest, ABackupAnswersByTheStateAndTheServicesAnswer) {
    using engine::NetworkReachability;
    // The checks have an order: missing data is reported before anything is asked of the service,
    // then the missing sign-in. A failed save becomes a network error only when a monitor runs and
    // says offline; with no monitor, or one that is online, it stays unknown.
    const SaveCase cases[] = {
        {"data not loaded, even signed in", false, true, true, {}, RESULT_CODE::ERROR_DATA_NOT_LOADED, true},
        {"not signed in", true, false, true, {}, RESULT_CODE::ERROR_NOT_SIGNED_IN, true},
        {"saved", true, true, true, {}, RESULT_CODE::SUCCESS, false},
        {"failed, no network monitor", true, true, false, {}, RESULT_CODE::ERROR_UNKNOWN, false},
        {"failed, monitor offline", true, true, false, NetworkReachability::NotReachable,
         RESULT_CODE::ERROR_NETWORK_FAILED, false},
        {"failed, monitor online", true, true, false, NetworkReachability::ReachableViaCarrierDataNetwork,
         RESULT_CODE::ERROR_UNKNOWN, false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloudManager::ResetState();
        engine.Quit();
        game = std::make_shared<WatchedGameService>();
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        MakeValues();
        if (c.monitor) UseNetworkMonitor(*c.monitor);
        StartManager();
        if (c.loaded) Answer();
        // Comes after the load, because the answers to the start are what sign the player in.
        if (!c.signedIn) game->SignOut();
        game->cloud()->SetSaveResult({c.saveOk, c.saveOk ? "" : "offline"});

        Caller caller;
        CloudManager::SaveCloud(caller.callback());
        if (c.atOnce) {
            EXPECT_EQ(caller.codes, std::vector{c.code});
            EXPECT_EQ(game->saveCount(), 0) << "the service is not called";
        } else {
            EXPECT_TRUE(caller.codes.empty()) << "the answer comes later";
        }
        // For the refused rows this hands over whatever the service still owed from the start; the
        // caller must not be answered a second time by it.
        Answer();
        EXPECT_EQ(caller.codes, std::vector{c.code});
    }
}

TEST_F(CloudManagerTest, ABackupBeforeTheDataIsLoadedWritesNothing) {
    StartManager();
    // Taken after the start and before the changes, so the comparison at the end shows that
    // neither the refused backup nor the quit committed the 40.
    const services::CloudEntries device = game->dataSet()->Snapshot();
    level().setValue(40);
    CloudManager::SaveCloud(nullptr);
    EXPECT_EQ(CloudManager::SaveLocal(), RESULT_CODE::ERROR_DATA_NOT_LOADED);
    // Quitting normally writes the local copies. Before the data is loaded it must not, or values
    // that never took in the cloud's copy would overwrite the player's progress.
    engine.Quit();
    EXPECT_EQ(game->saveCount(), 0);
    EXPECT_EQ(LocalLevel(), 3);
    EXPECT_EQ(game->dataSet()->Snapshot(), device);
    EXPECT_TRUE(log.Contains("SaveCloud() - failed! : isDataLoaded == false", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("SaveLocal() - failed! : isDataLoaded == false", engine::LogLevel::Warning));
}

TEST_F(CloudManagerTest, ABackupCommitsThenSavesThenWritesTheLocalCopies) {
    StartLoaded();
    level().setValue(20);
    CloudManager::SaveCloud(nullptr);
    // Read back from inside the service's save: the commit has already put 20 on the cloud side,
    // while the local copy still holds the 9 from the load. By the time SaveCloud returns, the
    // local copy is 20 as well, without waiting for the answer.
    EXPECT_EQ(game->cloudSideAtSave, 20) << "committed before the service's save";
    EXPECT_EQ(game->localCopyAtSave, 9) << "the local copy is written after the save started";
    EXPECT_EQ(LocalLevel(), 20);
    Answer();
    EXPECT_EQ(services::CloudCodec<std::int32_t>::Decode(game->cloud()->cloud().at(LEVEL).bytes), 20);
}

TEST_F(CloudManagerTest, CallersWaitingTogetherGetTheOneAnswerOnce) {
    StartLoaded();
    Caller first, second;
    CloudManager::SaveCloud(first.callback());
    CloudManager::SaveCloud(second.callback());
    // The second caller asks twice with an equal callback but must hear only once; the first
    // caller, asking separately, is kept beside it.
    CloudManager::SaveCloud(second.callback());
    Answer();
    EXPECT_EQ(first.codes, std::vector{RESULT_CODE::SUCCESS});
    EXPECT_EQ(second.codes, std::vector{RESULT_CODE::SUCCESS}) << "the same callback is not added twice";
    EXPECT_TRUE(CloudManager::callbackSaveCloud.isEmpty());

    // A caller that asks again from its answer waits for the next one.
    Caller again;
    // Declared before it is assigned because the lambda refers to it by name, and so captures it
    // by reference. The size check lets it ask again only after its first answer, which ends the
    // chain at two.
    EventEx::On<RESULT_CODE> retry;
    retry = EventEx::On<RESULT_CODE>([&](RESULT_CODE code) {
        again.OnResult(code);
        if (again.codes.size() == 1) CloudManager::SaveCloud(retry);
    });
    CloudManager::SaveCloud(retry);
    Answer();
    // The request made from inside the first answer must be neither dropped as a duplicate nor
    // answered in the same round. One answer therefore gives one code, and the next one gives the
    // second.
    EXPECT_EQ(again.codes.size(), 1u);
    Answer();
    EXPECT_EQ(again.codes.size(), 2u);
}

TEST_F(CloudManagerTest, ARestoreRaisesLoadCompleteAgainAndAFailedOneChangesNothing) {
    StartLoaded();
    ASSERT_EQ(loadCompletes, 1);
    // Both values now differ from the cloud. The restore must raise the level from 12 to 15 as the
    // higher one, and replace the money of 50 by 700 because that entry is one step newer than the
    // one loaded at the start.
    level().SetValue(12);
    money().SetValue(50);
    // Saved from another device since this one loaded.
    game->cloud()->SetCloud(
        {{LEVEL, Entry<std::int32_t>(15)}, {MONEY, Entry<std::int64_t>(700, CLOUD_TIME + 1)}});
    Caller restore;
    CloudManager::LoadCloud(restore.callback());
    Answer();
    EXPECT_EQ(restore.codes, std::vector{RESULT_CODE::SUCCESS});
    EXPECT_EQ(loadCompletes, 2);
    EXPECT_EQ(level().value(), 15);
    EXPECT_EQ(money().value(), 700);
    EXPECT_EQ(LocalLevel(), 15);

    // Gives the failing restore something to destroy: 40 is not what the cloud holds, so it must
    // still be there afterwards.
    money().SetValue(40);
    // Without a running monitor the same failure would be answered as unknown and not as a network
    // error.
    UseNetworkMonitor(engine::NetworkReachability::NotReachable);
    game->cloud()->SetLoadResult({false, "offline"});
    Caller failed;
    CloudManager::LoadCloud(failed.callback());
    Answer();
    EXPECT_EQ(failed.codes, std::vector{RESULT_CODE::ERROR_NETWORK_FAILED});
    EXPECT_EQ(loadCompletes, 2);
    EXPECT_EQ(money().value(), 40);

    game->SignOut();
    Caller refused;
    CloudManager::LoadCloud(refused.callback());
    EXPECT_EQ(refused.codes, std::vector{RESULT_CODE::ERROR_NOT_SIGNED_IN}) << "at once";
    // Nothing is left waiting at the service, so the refusal came from the manager alone.
    EXPECT_EQ(game->pendingAnswers(), 0) << "the service is not called";
}

TEST_F(CloudManagerTest, SignInAnswersItsCallersAndTurnsTheGuestPropertyOff) {
    // Set before the start, so that the automatic sign-in is skipped and the run begins with the
    // guest property on.
    game->SetGuest(true);
    StartLoaded();
    EXPECT_EQ(GuestProperty(), "true");
    // The start may already have loaded, so later checks compare with this count and not with
    // zero.
    const int loads = game->cloud()->loadCount();

    UseNetworkMonitor(engine::NetworkReachability::NotReachable);
    game->SetSignInResult(false);
    Caller failed;
    CloudManager::SignInCloud(failed.callback());
    EXPECT_TRUE(failed.codes.empty());
    Answer();
    EXPECT_EQ(failed.codes, std::vector{RESULT_CODE::ERROR_NETWORK_FAILED});
    // A failed sign-in leaves the player a guest; only the successful one below turns the property
    // off.
    EXPECT_EQ(GuestProperty(), "true");

    game->SetSignInResult(true);
    Caller signedIn;
    CloudManager::SignInCloud(signedIn.callback());
    Answer();
    EXPECT_EQ(signedIn.codes, std::vector{RESULT_CODE::SUCCESS});
    EXPECT_TRUE(CloudManager::isSignedIn());
    EXPECT_EQ(CloudManager::playerId(), "scripted-player");
    EXPECT_EQ(GuestProperty(), "false");
    EXPECT_EQ(game->cloud()->loadCount(), loads) << "a sign-in never loads";
    EXPECT_EQ(game->saveCount(), 0) << "nor saves";
    // The first caller got its answer with the failure and must have been taken off the list, or
    // the later success would reach it too.
    EXPECT_EQ(failed.codes.size(), 1u);
}

TEST_F(CloudManagerTest, ABackupForTheNextSaveIsMadeByThatSaveAfterTheLocalCopies) {
    StartLoaded();
    level().setValue(30);
    // Only notes the request. The backup is made inside the next SaveLocal, after the local copies
    // are written, so the service sees 30 on both sides. A direct SaveCloud runs the other way
    // round and starts the service's save first.
    CloudManager::SaveCloudWithNextSave();
    Frames(1);
    EXPECT_EQ(game->saveCount(), 0) << "nothing saved at the request";
    ASSERT_EQ(CloudManager::SaveLocal(), RESULT_CODE::SUCCESS);
    EXPECT_EQ(game->saveCount(), 1);
    EXPECT_EQ(game->cloudSideAtSave, 30) << "committed before the service's save";
    EXPECT_EQ(game->localCopyAtSave, 30) << "the local copy written before the backup";
    // The request is used up by the save above, so a further local save must not back up again.
    ASSERT_EQ(CloudManager::SaveLocal(), RESULT_CODE::SUCCESS);
    EXPECT_EQ(game->saveCount(), 1) << "one backup per request";

    // Quitting before the next settlement still makes it.
    level().setValue(31);
    CloudManager::SaveCloudWithNextSave();
    engine.Quit();
    EXPECT_EQ(game->saveCount(), 2);
    EXPECT_EQ(game->cloudSideAtSave, 31);
    EXPECT_EQ(game->localCopyAtSave, 31);
}

TEST_F(CloudManagerTest, QuittingWritesTheLocalCopiesOnceTheDataIsLoaded) {
    StartLoaded();
    level().setValue(33);
    // setValue changes the live value alone, so the local copy is still the 9 from the load and
    // any later change is the quit's work.
    EXPECT_EQ(LocalLevel(), 9);
    engine.Quit();
    EXPECT_EQ(LocalLevel(), 33);
}

TEST_F(CloudManagerTest, ALocalSaveReachesTheDeviceAtOnce) {
    StartLoaded();
    level().setValue(21);
    ASSERT_EQ(CloudManager::SaveLocal(), RESULT_CODE::SUCCESS);
    // Changed after the save and never written, so the reload must bring back 21: a save that
    // stayed in memory would give an older number, and one made too late would give 22.
    level().setValue(22);
    // What a run started after a crash here reads.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(LocalLevel(), 21);
}

namespace {

// The framework popups as the question flow opens them; the test answers them.
struct Popups {
    // next is what the flow wants called when the player agrees: the yes callback of a question,
    // or the close callback of a plain notice. yesNo tells the two apart.
    struct Shown {
        bool yesNo;
        std::string title;
        std::string message;
        EventEx::On<> next;
    };
    // Popups are kept in the order they open and are not removed when answered, so tests check the
    // size to see how far the flow has gone. Confirm answers the last one and needs at least one
    // to be there.
    std::vector<Shown> shown;

    // The handlers keep this object's address, so nothing may ask for a popup once it is gone.
    void Place() {
        CloudManager::requestOpenYesNo.Add(
            [this](const std::string& title, const std::string& message, const EventEx::On<>& onYes) {
                shown.push_back({true, title, message, onYes});
            });
        CloudManager::requestOpenOk.Add(
            [this](const std::string& title, const std::string& message, const EventEx::On<>& onClose) {
                shown.push_back({false, title, message, onClose});
            });
    }
    // Answers yes to (or closes) the last popup.
    void Confirm() { shown.back().next(); }
};

// The sign-in message differs by code and is listed here. The backup message has only two forms,
// success and failure, so the test picks it from the code.
struct FlowCase {
    const char* name;
    RESULT_CODE code;
    const char* signInMessage;
    const char* backupTitle;
};

}  // namespace

TEST_F(CloudManagerTest, TheQuestionFlowShowsTheResultOfEachAnswer) {
    const FlowCase cases[] = {
        {"success", RESULT_CODE::SUCCESS, "Sign-in succeeded", "Backup"},
        {"unknown", RESULT_CODE::ERROR_UNKNOWN, "Sign-in failed with 'Game Service'", "Backup failed"},
        {"network", RESULT_CODE::ERROR_NETWORK_FAILED, "Please check your internet connection.",
         "Backup failed"},
        {"not loaded", RESULT_CODE::ERROR_DATA_NOT_LOADED, "Sign-in failed with 'Game Service'",
         "Backup failed"},
    };
    Popups popups;
    popups.Place();
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        popups.shown.clear();
        // The result handlers are called directly, so no manager, service or answer is needed.
        // Each must open one popup, the sign-in's first and the backup's second.
        CloudManager::OnCloudStoreSignedInResult(c.code);
        CloudManager::OnCloudStoreSaveComplete(c.code);
        ASSERT_EQ(popups.shown.size(), 2u);
        EXPECT_EQ(popups.shown[0].title, "'Game Service'");
        EXPECT_EQ(popups.shown[0].message, c.signInMessage);
        EXPECT_EQ(popups.shown[1].title, c.backupTitle);
        // Unlike the sign-in, a failed backup shows the connection message for each of the failing
        // codes in the table, not just for the network one.
        EXPECT_EQ(popups.shown[1].message, c.code == RESULT_CODE::SUCCESS
                                               ? "Your data has been backed up to the 'Game Service'"
                                               : "Please check your internet connection.");
    }
}

TEST_F(CloudManagerTest, ABackupAskedWithoutAPlayerOffersTheSignInAndIsNotResumed) {
    StartLoaded();
    // The data stays loaded, so the missing player is the only thing that can stop the backup.
    game->SignOut();
    Popups popups;
    popups.Place();
    CloudManager::AskSaveCloud();
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].message, "Are you sure you want to back up your data to the cloud?");
    popups.Confirm();
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(popups.shown[1].title, "You need to sign-in to the 'Game Service'");
    EXPECT_EQ(popups.shown[1].message, "Would you like to sign in to the 'Game Service'?");
    // Agrees to sign in. The flow then ends with the result notice and does not return to the
    // backup that led here.
    popups.Confirm();
    Answer();
    ASSERT_EQ(popups.shown.size(), 3u);
    EXPECT_EQ(popups.shown[2].message, "Sign-in succeeded");
    EXPECT_EQ(game->saveCount(), 0) << "the player asks again";

    // Now that a player is signed in, one yes leads straight to the save. The question and its
    // result bring the popups from 3 to 5.
    CloudManager::AskSaveCloud();
    popups.Confirm();
    Answer();
    ASSERT_EQ(popups.shown.size(), 5u);
    EXPECT_EQ(popups.shown[4].title, "Backup");
    EXPECT_EQ(game->saveCount(), 1);
}

TEST_F(CloudManagerTest, ARestoreThroughTheQuestionsEndsByQuittingTheGame) {
    StartLoaded();
    Popups popups;
    popups.Place();
    // The flow is a chain of three popups: the question, the notice of the restored data, and the
    // notice to relaunch. Closing one opens the next, and the quit is requested only when the last
    // is closed.
    CloudManager::AskLoadCloud();
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].title, "Restore");
    EXPECT_EQ(popups.shown[0].message, "Do you want to recover data from the cloud?");
    popups.Confirm();
    Answer();
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(popups.shown[1].message, "Restored with data from the 'Game Service'");
    popups.Confirm();
    ASSERT_EQ(popups.shown.size(), 3u);
    EXPECT_EQ(popups.shown[2].title, "Exit the game");
    EXPECT_EQ(popups.shown[2].message, "Relaunch the app.");
    EXPECT_FALSE(engine::Application::isQuitRequested());
    popups.Confirm();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The request is static, so it is cleared to keep it from reaching the tests that follow.
    engine::Application::ClearQuitRequest();

    // Without popups in the scene the flow stops where one would open.
    CloudManager::requestOpenYesNo.DeleteAll();
    CloudManager::AskLoadCloud();
    // Still only the restore confirmed above: with nobody to open the question, no load may be
    // started on the player's behalf.
    EXPECT_EQ(game->loadCount(), 1);
}

// make is a plain function pointer, so its lambdas capture nothing and get the row's folder as an
// argument.
struct EmptyCloudCase {
    const char* name;
    // Makes the cloud folder in `folder`, and gives the path the service is to use.
    std::filesystem::path (*make)(const testing_support::TempFolder& folder);
};

// The local game service on a cloud folder with no backup in it: a restore fails, with its failure notice,
// and leaves what was played since the start in memory and in the local copies.
TEST_F(CloudManagerTest, ARestoreFromACloudWithoutABackupFailsAndChangesNothing) {
    const EmptyCloudCase cases[] = {
        {"a fresh cloud folder", [](const testing_support::TempFolder& folder) { return folder / "cloud"; }},
        {"a file in the cloud folder's place",
         [](const testing_support::TempFolder& folder) {
             folder.Write("cloud", "not a folder");
             return folder / "cloud";
         }},
        {"a damaged cloud file, set aside at the start",
         [](const testing_support::TempFolder& folder) {
             std::filesystem::create_directories(folder / "cloud");
             folder.Write("cloud/" + std::string(services::CloudFolder::FILE_NAME), "damaged\n");
             return folder / "cloud";
         }},
    };
    for (const EmptyCloudCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloudManager::ResetState();
        CloudManager::onLoadComplete.Add([this] { ++loadCompletes; });
        loadCompletes = 0;
        // Each row gets a new folder, so a file left by one case cannot serve as a backup in the
        // next.
        testing_support::TempFolder folder;
        auto cloudSave = std::make_shared<services::LocalCloudSave>(c.make(folder), folder / "cloud_device");
        auto service = std::make_shared<services::LocalGameService>(cloudSave, folder / "game_service.json");
        services::ICloudSave::SetDefaultInstance(cloudSave);
        services::IGameService::SetDefaultInstance(service);
        MakeValues();
        // The service answers on its own threads.
        auto waitFor = [this](auto done) {
            // Sleeps a millisecond and runs a frame up to 10000 times, because answers from the
            // service's threads are only handled in a frame. The condition is checked once more at
            // the end, so running out of tries returns false and fails the assertion around the
            // call.
            for (int i = 0; i < 10000 && !done(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Frames(1);
            }
            return done();
        };
        CloudManager* manager = StartManager();
        ASSERT_TRUE(waitFor([] { return CloudManager::isDataLoaded(); }));
        ASSERT_TRUE(CloudManager::isSignedIn());
        // With no backup to read, the start falls back on the local copies and still counts as
        // loaded.
        EXPECT_EQ(level().value(), 3);
        // Moves both values away from what the start loaded, so a failed restore that reloaded or
        // reset them would show.
        level().SetValue(5);
        money().SetValue(700);

        Popups popups;
        popups.Place();
        // Starts the restore itself without the question before it, so the first popup to appear
        // is already the result.
        CloudManager::LoadCloudStore();
        ASSERT_TRUE(waitFor([&] { return !popups.shown.empty(); }));
        EXPECT_EQ(popups.shown.back().title, CloudManager::CLOUD_LOAD_FAILED_TITLE);
        EXPECT_EQ(loadCompletes, 1) << "the data was not loaded again";
        EXPECT_EQ(level().value(), 5);
        EXPECT_EQ(money().value(), 700);
        EXPECT_EQ(LocalLevel(), 5);
        EXPECT_EQ(EncryptPrefs::GetLong(MONEY), 700);
        engine.Destroy(manager->entity());
        Frames(1);
        CloudManager::ResetState();
        // Putting the scripted service back drops the defaults' hold on the local one. It can then
        // go at the end of the round before the folder, which is declared earlier and so destroyed
        // later.
        services::IGameService::SetDefaultInstance(game);
        services::ICloudSave::SetDefaultInstance(game->cloud());
    }
}
