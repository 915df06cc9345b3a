// Whole roads through the framework core and the application shell together: one change of the
// player's money from the card game's set to a second device's screen, and the application's pause and
// return reaching both of its independent listeners.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/SingletonManager.h"
#include "core/cloud/CloudObservableValue.h"
#include "core/numbers/LongExtensions.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "services/ICloudSave.h"
#include "services/LocalCloudSave.h"
#include "shell/runtime/EngineManager.h"
#include "tests/core/time/TimeManagerFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using Zendra::EncryptPrefs;
using Zendra::EngineManager;
using Zendra::LongExtensions;
using Zendra::ObEncLong;
using Zendra::TimeManager;
using Zendra::CloudStore::CloudMergeRule;
using Zendra::CloudStore::CloudObEncLong;
using Zendra::EventEx::On;
using Registry = Zendra::CloudStore::CloudValue<>;

namespace {

// --- one change of the player's money ---------------------------------------------------------------------

// Two devices, each a player's data folder with the device's own cloud data set, sharing one cloud
// folder; the registry as at a fresh start.
class MoneyRoadTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kMoneyKey = "CLOUD_PLAYER_MONEY";

    MoneyRoadTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        TimeManager::ResetState();
        Registry::ResetRegistry();
    }
    ~MoneyRoadTest() override {
        services::ICloudSave::SetDefaultInstance(nullptr);
        Registry::ResetRegistry();
        TimeManager::ResetState();
        engine::Application::SetPersistentDataPath("");
        engine::PlayerPrefs::Reload();
    }

    // A start of the game on `device`: its data folder and its cloud service in place.
    std::shared_ptr<services::LocalCloudSave> StartOn(const testing_support::TempFolder& device) {
        engine::Application::SetPersistentDataPath(device.path().string());
        engine::PlayerPrefs::Reload();
        EncryptPrefs::LoadVector();
        Registry::ResetRegistry();
        auto service = std::make_shared<services::LocalCloudSave>(cloudFolder.path(), device / "cloud_device");
        services::ICloudSave::SetDefaultInstance(service);
        return service;
    }

    // Runs a save or load of the service and waits for its answer; true when it succeeded.
    template <class Call>
    static bool Await(Call call) {
        std::promise<bool> done;
        auto future = done.get_future();
        call([&done](const services::CloudResult& result) { done.set_value(result.success); });
        if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return false;
        return future.get();
    }

    // What a screen showing the money saw at each notification.
    struct Seen {
        std::int64_t pre;
        std::int64_t value;
        std::string text;
        bool operator==(const Seen&) const = default;
    };
    static On<ObEncLong&> Screen(std::vector<Seen>& seen) {
        return On<ObEncLong&>([&seen](ObEncLong& money) {
            seen.push_back({money.PreValue(), money.Value(), LongExtensions::ToStringKorean(money.Value())});
        });
    }

    testing_support::TempFolder cloudFolder, deviceA, deviceB;
};

TEST_F(MoneyRoadTest, AChangeOfMoneyReachesTheScreensTheLocalCopyTheCloudAndASecondDevice) {
    constexpr std::int64_t kAmount = 123'456'789'000;
    const std::string kText = "1234억5678만9000";
    {
        auto service = StartOn(deviceA);
        CloudObEncLong money(kMoneyKey, CloudMergeRule::Latest, 0, 0);
        Registry::ReqInitialize();
        Registry::ReqPullLocal();
        std::vector<Seen> seen;
        money.observer().AddObserver(Screen(seen), false);

        money.SetValue(500);
        money.SetValue(kAmount);
        money.SetValue(kAmount);  // the same amount notifies nobody
        EXPECT_EQ(seen, (std::vector<Seen>{{0, 500, "500"}, {500, kAmount, kText}}));

        // The local copy is written at once, under the enciphered key name, as the enciphered bytes
        // marked as a long.
        EXPECT_EQ(EncryptPrefs::GetLong(kMoneyKey, -1), kAmount);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(kMoneyKey));
        const auto stored = EncryptPrefs::EncryptKey(kMoneyKey);
        ASSERT_TRUE(stored);
        const std::string text = engine::PlayerPrefs::GetString(*stored);
        EXPECT_TRUE(text.ends_with(EncryptPrefs::LONG_POSTFIX)) << text;
        EXPECT_EQ(text.find(std::to_string(kAmount)), std::string::npos) << text;

        // A backup: committed, uploaded, the local copies rewritten and kept.
        Registry::ReqCommitCloud();
        ASSERT_TRUE(Await([&](auto done) { service->SaveAsync(done); }));
        Registry::ReqPushLocal();
        ASSERT_TRUE(EncryptPrefs::Save());
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(EncryptPrefs::GetLong(kMoneyKey, -1), kAmount);
    }

    // The next start, on a device that never held the money: the local copy gives the default, the
    // cloud load brings the amount, and the screen attached meanwhile is told.
    auto service = StartOn(deviceB);
    CloudObEncLong money(kMoneyKey, CloudMergeRule::Latest, 0, 0);
    Registry::ReqInitialize();
    Registry::ReqPullLocal();
    EXPECT_EQ(money.value(), 0);
    std::vector<Seen> seen;
    money.observer().AddObserver(Screen(seen), false);

    ASSERT_TRUE(Await([&](auto done) { service->LoadAsync(done); }));
    Registry::ReqPullCloud();
    Registry::ReqPushLocal();
    EXPECT_EQ(money.value(), kAmount);
    EXPECT_EQ(seen, (std::vector<Seen>{{0, kAmount, kText}}));
    EXPECT_EQ(EncryptPrefs::GetLong(kMoneyKey, -1), kAmount);
}

// --- the application's pause and return --------------------------------------------------------------------

class CountingManager : public Zendra::ISingletonManager {
public:
    void OnLogOut() override { ++logOuts; }
    int logOuts = 0;
};

// The game clock and the engine manager both placed in the scene, with the same game speed set on each.
class PauseRoadTest : public testing_support::TimeManagerTest {
protected:
    PauseRoadTest() {
        EngineManager::ResetState();
        PlaceAndFetch();
        engine::Entity::Create("EngineManager")->AddComponent<EngineManager>();
        EngineManager::AddManager(&registered);
        TimeManager::onTimeOut.Add(On<>([this] { ++timeOuts; }));
        TimeManager::SetTimeBaseScale(2.0f);
        TimeManager::SetTimeScale(1.5f);
        EngineManager::SetGameBaseSpeed(2.0f);
        EngineManager::SetGameSpeed(1.5f);
    }
    ~PauseRoadTest() override {
        EngineManager::ResetState();
        engine::Time::setTimeScale(1.0f);
    }

    // The application goes away for `seconds` of real time, no frame running, and comes back.
    void AwayAndBack(double seconds) {
        engine.SetApplicationPause(true);
        EXPECT_TRUE(TimeManager::isGamePaused());
        EXPECT_TRUE(EngineManager::isGamePaused());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        clock().Advance(seconds);
        engine.SetApplicationPause(false);
    }

    CountingManager registered;
    int timeOuts = 0;
};

TEST_F(PauseRoadTest, BothListenersResumeAtTheGameSpeedAndReactToTheSameLongAbsence) {
    ASSERT_EQ(engine::Time::timeScale(), 3.0f);

    AwayAndBack(600.0);
    EXPECT_FALSE(TimeManager::isGamePaused());
    EXPECT_FALSE(EngineManager::isGamePaused());
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(registered.logOuts, 0);
    EXPECT_FALSE(manager->isFetching());

    AwayAndBack(600.125);
    EXPECT_FALSE(TimeManager::isGamePaused());
    EXPECT_FALSE(EngineManager::isGamePaused());
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(registered.logOuts, 1);
    EXPECT_TRUE(manager->isFetching());
    ASSERT_TRUE(FetchEnds());
}

// With one listener's return vetoed, the other alone resumes and writes its own base times play speed.
TEST_F(PauseRoadTest, EachResumeVetoHoldsOnlyItsOwnListener) {
    EngineManager::SetGameSpeed(0.5f);
    TimeManager::onCheckResume = Zendra::EventEx::Check<>([] { return false; });
    AwayAndBack(700.0);
    EXPECT_TRUE(TimeManager::isGamePaused());
    EXPECT_FALSE(EngineManager::isGamePaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The long absence is reacted to by both, vetoed or not.
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(registered.logOuts, 1);
    ASSERT_TRUE(FetchEnds());
    TimeManager::ResumeGame();

    TimeManager::onCheckResume = nullptr;
    EngineManager::onCheckResume = Zendra::EventEx::Check<>([] { return false; });
    AwayAndBack(10.0);
    EXPECT_FALSE(TimeManager::isGamePaused());
    EXPECT_TRUE(EngineManager::isGamePaused());
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
}

}  // namespace
