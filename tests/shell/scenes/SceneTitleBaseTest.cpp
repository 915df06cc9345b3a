/*
 * Runs a title scene through its start sequence: bundle update, build check, asset index, tables,
 * the wait for the logo, then login. TestTitle replaces the stages with routines that record their
 * names, and a static handler records each progress value. StartTitle prepares the managers
 * without starting them, because the title scene does that itself. The tests then hold back the
 * logo, the asset index or the answer about the download to see where the sequence stops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Device.h"
#include "engine/device/DisplaySettings.h"
#include "shell/scenes/SceneTitleBase.h"
#include "tests/shell/content/ContentFixture.h"

using namespace Zendra;
using Progress = SceneTitleBase::GAME_INIT_PROGRESS;
using testing_support::ContentTest;

namespace {

// A title scene whose stages only record that they ran.
class TestTitle : public SceneTitleBase {
public:
    std::vector<std::string> stages;

protected:
    engine::Routine CoCheckBuild() override { return Stage("build"); }
    engine::Routine CoLoadTable() override { return Stage("table"); }
    engine::Routine CoPlatformLogin() override { return Stage("login"); }
    engine::Routine CoLoginProgress() override { return Stage("progress"); }
    void PlatformLogin(const std::string& id) override { stages.push_back("platform " + id); }
    void PlatformFailed(int, int) override {}

private:
    // The name is taken by value so that it lives in the coroutine, which may run after the
    // caller's temporary string is gone.
    engine::Routine Stage(std::string name) {
        stages.push_back(name);
        co_return;
    }
};

class SceneTitleBaseTest : public ContentTest {
protected:
    SceneTitleBaseTest() {
        SceneTitleBase::ResetState();
        SceneTitleBase::onInitProgress = [this](Progress p) { progress.push_back(p); };
        // The network state is set before and after each test, so the one that switches to carrier
        // data does not affect the others.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~SceneTitleBaseTest() override {
        SceneTitleBase::ResetState();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The bundles and the registry present but not started; the title scene starts them.
    TestTitle* StartTitle(bool doNotAskDownload) {
        BuildDefault();
        WriteSettings(2);
        manager = engine::Entity::Create("BundleManager")->AddComponent<BundleManager>();
        engine::Entity::Create("AssetManager")->AddComponent<AssetManager>();
        engine::Entity* root = engine::Entity::Create("title");
        // The title scene must not start before its download setting is in place.
        root->SetActive(false);
        auto* title = root->AddComponent<TestTitle>();
        title->doNotAskDownload = doNotAskDownload;
        root->SetActive(true);
        return title;
    }

    std::vector<Progress> progress;
};

TEST_F(SceneTitleBaseTest, TheSequenceRunsItsStagesAndWaitsForTheLogoAfterTheTables) {
    TestTitle* title = StartTitle(true);
    ASSERT_TRUE(RunUntil([&] { return title->stages.size() >= 2; }));
    EXPECT_EQ(engine::DisplaySettings::sleepTimeout(), engine::DisplaySettings::NeverSleep);
    EXPECT_EQ(title->stages, (std::vector<std::string>{"build", "table"}));
    // These frames pass with the logo unfinished, so staying at two stages shows that the login is
    // really held back.
    Frames(3);
    EXPECT_EQ(title->stages.size(), 2u);
    title->setLogoFinished(true);
    Frames(1);
    EXPECT_EQ(title->stages, (std::vector<std::string>{"build", "table", "login", "progress"}));
    // FINISHED is not the last value: it is raised before the login progress starts.
    EXPECT_EQ(progress, (std::vector<Progress>{Progress::UPDATE_BUNDLE, Progress::LOAD_TABLE,
                                               Progress::REQ_PLATFORM_LOGIN, Progress::FINISHED,
                                               Progress::START_LOGIN_PROGRESS}));
    EXPECT_TRUE(AssetManager::isInitialized());

    // A second title scene only logs an error, and the first one stays current.
    auto* second = engine::Entity::Create("second")->AddComponent<TestTitle>();
    EXPECT_TRUE(log.Contains("another title scene is already exist", engine::LogLevel::Error));
    EXPECT_EQ(SceneTitleBase::CurrentScene(), title);
    EXPECT_EQ(SceneTitleBase::GetCurrentScene<TestTitle>(), title);
    (void)second;
}

TEST_F(SceneTitleBaseTest, AnAssetIndexFailureStopsTheSequence) {
    // Without the asset index the sequence can check the build but must not reach the tables.
    missing.insert("zendra_assetinfo");
    TestTitle* title = StartTitle(true);
    ASSERT_TRUE(RunUntil([&] { return title->initProgress() == Progress::ASSET_INFO_ERROR; }));
    // With the logo finished, the sequence has nothing left to wait for, so the missing stages are
    // due to the error alone.
    title->setLogoFinished(true);
    Frames(3);
    EXPECT_EQ(title->stages, std::vector<std::string>{"build"});
    EXPECT_EQ(SceneTitleBase::currentInitProgress(), Progress::ASSET_INFO_ERROR);
}

TEST_F(SceneTitleBaseTest, OffWifiTheQuestionComesAfterTheLogoAndWaitsForItsAnswer) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    TestTitle* title = StartTitle(false);
    ASSERT_TRUE(RunUntil([] { return BundleManager::isReadyPredownload(); }));
    // The download is ready to be asked about, but the question must not appear while the logo is
    // still showing.
    Frames(3);
    EXPECT_EQ(title->initProgress(), Progress::UPDATE_BUNDLE);
    title->setLogoFinished(true);
    Frames(1);
    EXPECT_EQ(title->initProgress(), Progress::ASK_DOWNLOAD);
    // Without an answer the bundles must stay uninitialized, however many of these frames pass.
    Frames(3);
    EXPECT_FALSE(BundleManager::isInitialized());
    SceneTitleBase::StartPredownload();
    // The logo has already finished, so after the answer all four stages run without another wait.
    ASSERT_TRUE(RunUntil([&] { return title->stages.size() == 4; }));
    EXPECT_TRUE(BundleManager::isInitialized());
}

TEST_F(SceneTitleBaseTest, EntryPointsWithoutATitleSceneOnlyLog) {
    SceneTitleBase::StartPredownload();
    SceneTitleBase::OnPlatformLogin("id");
    SceneTitleBase::OnPlatformFailed(1, 2);
    // Each of the three calls logs one error, and none of them moves the progress.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(SceneTitleBase::currentInitProgress(), Progress::NONE);
}

}  // namespace
