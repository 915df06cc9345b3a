#pragma once
// Tests of the player's mails and coupons: the service fixture with remote configuration ready, the
// scripted game service (signed out until SignIn) holding the cloud data set, the cloud-backed values'
// registry and the boxes' class-level state fresh, and the player's data loaded from the device on
// request. Times are local ticks of the engine's manual clock (zero zone offset).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/cloud/CloudValue.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/time/TimeSpan.h"
#include "online/CloudManager.h"
#include "online/coupon/ServerCouponBox.h"
#include "online/mail/CloudMailBox.h"
#include "services/ICloudSave.h"
#include "services/IGameService.h"
#include "services/ScriptedGameService.h"
#include "shell/services/ServerConfig.h"
#include "tests/shell/ServiceFixture.h"

namespace online_testing {

constexpr std::int64_t kSecond = engine::TimeSpan::TicksPerSecond;
constexpr std::int64_t kMinute = engine::TimeSpan::TicksPerMinute;
constexpr std::int64_t kHour = engine::TimeSpan::TicksPerHour;

class PlayerDataTest : public testing_support::ServiceTest {
protected:
    PlayerDataTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        Zendra::EncryptPrefs::LoadVector();
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        Reset();
        MakeServiceReady();
        engine::Entity::Create("config")->AddComponent<Zendra::ServerConfig>();
    }
    ~PlayerDataTest() override {
        engine.Quit();
        Reset();
        services::IGameService::SetDefaultInstance(nullptr);
        services::ICloudSave::SetDefaultInstance(nullptr);
    }

    static void Reset() {
        Zendra::CloudStore::CloudValue<>::ResetRegistry();
        Zendra::CloudStore::CloudManager::ResetState();
        Zendra::CloudMailBox::ResetState();
        Zendra::ServerCouponBox::ResetState();
        Zendra::TimeManager::ResetState();
    }

    void SignIn() {
        game->SignIn([](bool) {});
        game->DeliverAnswers();
    }
    // The player's data from the device's copies, as a start without the cloud does.
    void LoadPlayerData() {
        Zendra::CloudStore::CloudValue<>::ReqInitialize();
        Zendra::CloudStore::CloudManager::LoadLocal();
    }
    // Remote configuration initialised with the values; the next five seconds of real time refuse a fetch.
    void InitConfig(std::map<std::string, std::string> values) {
        remote->SetServerValues(std::move(values));
        Zendra::ServerConfig::Initialize({});
        remote->CompleteFetches();
        Frames(1);
    }
    // Past the fetch throttle.
    void WaitOutThrottle() { Frames(1, Zendra::ServerConfig::MIN_FETCH_INTERVAL + 0.5); }
    // A fetch started by the code under test ends and its answer reaches the main thread.
    void CompleteFetch() {
        remote->CompleteFetches();
        Frames(1);
    }

    static std::int64_t Now() { return Zendra::TimeManager::LocalNow().Ticks(); }
    // Moves the device clock (and real time) to `ticks`, then runs a frame.
    void FrameAt(std::int64_t ticks) {
        const double seconds = static_cast<double>(ticks - Now()) / kSecond;
        Frames(1, seconds > 0 ? seconds : 0);
    }

    std::shared_ptr<services::ScriptedGameService> game = std::make_shared<services::ScriptedGameService>();
};

}  // namespace online_testing
