/*
 * Checks that a local save which cannot reach the disk reports failure, keeps its data in memory,
 * and is made good by the next save. The fixture starts the cloud manager on the scripted service
 * with one cloud-backed value and lets the first load finish. The test then breaks one of two
 * write paths at a time, saves, repairs the path, saves again and reads the store back from its
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/cloud/CloudObservableValue.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/io/PlayerPrefs.h"
#include "online/CloudManager.h"
#include "services/ScriptedGameService.h"
#include "tests/shell/ServiceFixture.h"

using namespace Zendra::CloudStore;
using Zendra::EncryptPrefs;

namespace {

namespace fs = std::filesystem;

constexpr const char* LEVEL = "SAVE_LOCAL_LEVEL";

// The cloud manager started on the scripted game service with one cloud-backed value, its data loaded.
class CloudManagerSaveLocalTest : public testing_support::ServiceTest {
protected:
    CloudManagerSaveLocalTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        EncryptPrefs::LoadVector();
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        // The registry and the manager's state are static, so they are cleared before the value
        // registers itself. This is why level is an optional: a plain member would be built before
        // this body runs.
        CloudValue<>::ResetRegistry();
        CloudManager::ResetState();
        MakeServiceReady();
        level.emplace(LEVEL, CloudMergeRule::Highest, 1, 1);
        engine::Entity::Create("CloudManager")->AddComponent<CloudManager>();
        Frames(1);
        std::thread worker([this] { game->DeliverAnswers(); });
        worker.join();
        Frames(1);
    }
    ~CloudManagerSaveLocalTest() override {
        // An assertion that ends the test early can leave the error set, so it is cleared before
        // the quit, which saves once more.
        game->dataSet()->SetKeepError("");
        engine.Quit();
        CloudManager::ResetState();
        CloudValue<>::ResetRegistry();
        services::IGameService::SetDefaultInstance(nullptr);
        services::ICloudSave::SetDefaultInstance(nullptr);
    }

    std::shared_ptr<services::ScriptedGameService> game = std::make_shared<services::ScriptedGameService>();
    std::optional<CloudObEncInt> level;
};

}  // namespace

TEST_F(CloudManagerSaveLocalTest, ASaveThatCouldNotBeKeptFailsAndTheNextOneWritesWhatItHeld) {
    struct Case {
        const char* name;
        // The fault is made just before the first save and mended before the second, so both saves
        // meet the same value.
        std::function<void(const fs::path&folder)> fault, mend;
        const char* logged;
    };
    const Case cases[] = {
        {"the store's temporary file a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "prefs.dat.tmp"); },
         [](const fs::path& folder) { fs::remove_all(folder / "prefs.dat.tmp"); }, "preference store's file"},
        {"the device's data set not kept",
         [this](const fs::path&) {
             game->dataSet()->SetKeepError("cannot replace 'cloud_device/cloud.dat'");
         },
         [this](const fs::path&) { game->dataSet()->SetKeepError(""); }, "cloud_device/cloud.dat"},
    };
    ASSERT_TRUE(CloudManager::isDataLoaded());
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Gives 11 in the first case and 12 in the second. A new number for each case keeps a copy
        // left by the case before from passing the checks, and a rising one suits the Highest
        // rule.
        level->setValue(++value);
        c.fault(persistent.path());
        EXPECT_EQ(CloudManager::SaveLocal(), RESULT_CODE::ERROR_UNKNOWN);
        EXPECT_TRUE(log.Contains("SaveLocal() - failed!", engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
        EXPECT_EQ(EncryptPrefs::GetInt(LEVEL, -1), value) << "what was written stays in memory";
        c.mend(persistent.path());
        // The value is not set again after the failure, so this save has to write what the failed
        // one left pending.
        EXPECT_EQ(CloudManager::SaveLocal(), RESULT_CODE::SUCCESS);
        // What a run started after a crash here reads.
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(EncryptPrefs::GetInt(LEVEL, -1), value);
    }
}
