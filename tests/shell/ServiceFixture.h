#pragma once
// Tests of the service components: a headless engine on a manual clock, a fresh player's data folder,
// the scripted analytics and remote-configuration doubles installed as the service app, and the
// class-level state of ServiceManager and ServerConfig reset before and after each test. The log is
// captured under a lock, since service workers write to it too.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "services/ScriptedAnalytics.h"
#include "services/ScriptedRemoteConfig.h"
#include "services/ServiceApp.h"
#include "shell/services/ServerConfig.h"
#include "shell/services/ServiceManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() : engine(std::make_unique<engine::ManualClock>()) {
        ResetServices();
        services::ServiceApp::SetDefaultInstance(app);
    }
    ~ServiceTest() override {
        ResetServices();
        services::ServiceApp::SetDefaultInstance(nullptr);
    }

    static void ResetServices() {
        Zendra::ServiceManager::ResetState();
        Zendra::ServerConfig::ResetState();
    }

    engine::ManualClock& clock() { return *engine.manualClock(); }
    void Frames(int frames, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine.Tick(seconds);
    }

    // The analytics service reports ready and the readiness is published.
    void MakeServiceReady() {
        Zendra::ServiceManager::InitServices();
        analytics->CompleteChecks();
        Zendra::ServiceManager::isInitialized.Update();
        ASSERT_TRUE(Zendra::ServiceManager::baseInstance());
    }

    PlayerDataFolder persistent;
    LogCapture log;
    std::shared_ptr<services::ScriptedAnalytics> analytics = std::make_shared<services::ScriptedAnalytics>();
    std::shared_ptr<services::ScriptedRemoteConfig> remote = std::make_shared<services::ScriptedRemoteConfig>();
    std::shared_ptr<services::ServiceApp> app = std::make_shared<services::ServiceApp>(analytics, remote);
    engine::Engine engine;
};

}  // namespace testing_support
