// Readiness of the player's data, the first run, readying a game, and the backup and restore requests
// of the options panel with their notices.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Entity.h"
#include "game/ai/AIPlayManager.h"
#include "game/defines/Defines.h"
#include "game/play/GostopServiceManager.h"
#include "tests/game/play/PlayFixture.h"

namespace game_testing {
namespace {

using Moonfield::Level;
using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Text = Moonfield::Defines::Text;
using Zendra::CloudStore::CloudManager;
using Zendra::EventEx::On;

// The computer's manager that records the hands it is asked to start.
class StartRecorder : public Moonfield::AIPlayManager {
public:
    int started = 0;

protected:
    // The base step is not called, so no hand is really started and the count is the whole effect.
    void RecvStartPlay(bool, int) override { ++started; }
};

// Answers the notices and questions as soon as they are raised, so that flows which wait for a
// button run to their end without a user interface.
class PlayManagerReadyTest : public PlayTest {
protected:
    PlayManagerReadyTest() {
        manager = engine::Entity::Create("PlayManager")->AddComponent<StartRecorder>();
        Moonfield::CommonUI::onShowNotice.Add(
            On<std::string, std::string, On<>>([this](std::string t, std::string m, On<> ok) {
                // Recorded before the continuation is called, because that call may raise the next
                // notice and the list would then be out of order.
                notices.emplace_back(t, m);
                ok();
            }));
        Moonfield::CommonUI::onShowYesNo.Add(
            On<std::string, std::string, On<>, On<>>([this](std::string t, std::string, On<> yes, On<> no) {
                // The title is enough to recognise a question. The flag picks which of the two
                // continuations runs, and a test may change it beforehand.
                questions.push_back(t);
                (answerYes ? yes : no)();
            }));
    }

    // The cloud flow placed and started; its service answers delivered until none is left.
    void StartCloud() {
        // The frame lets the new component start and make its first requests. Only then are there
        // answers to deliver.
        engine::Entity::Create("CloudManager")->AddComponent<CloudManager>();
        Frames(1);
        Deliver();
    }
    // An answer can lead to a new request, so delivery repeats until a round brings nothing.
    // Adding the two counts runs both deliveries in each round, where a logical "or" could skip
    // the second. The limit of ten rounds keeps a flow that goes on asking from hanging the test.
    void Deliver() {
        for (int i = 0; i < 10 && (service()->DeliverAnswers() + CloudManager::DeliverServiceAnswers()) > 0;
             ++i) {
        }
    }

    StartRecorder* manager = nullptr;
    std::vector<std::pair<std::string, std::string>> notices;
    std::vector<std::string> questions;
    bool answerYes = true;
};

TEST_F(PlayManagerReadyTest, TheFirstLoadSetsTheFirstRunsMoneyLevelAndOpponentAndStoresTheMoneyAtOnce) {
    int loads = 0;
    // The flag must already be set when the event is raised, so that a listener can ask for a game
    // straight away.
    PlayManager::onLoadComplete.Add(On<>([&] {
        EXPECT_TRUE(PlayManager::isDataLoaded);
        ++loads;
    }));
    LoadLocal();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(PlayManager::userLevel().Value(), 1);
    EXPECT_EQ(PlayManager::playerMoney().Value(), 10000);
    // The first opponent's money follows from the level table: a hundred times the bet of level 1.
    EXPECT_EQ(PlayManager::enemyMoney().Value(), 100 * Level::GetLevel(1)->betMoney());
    EXPECT_EQ(PlayManager::specialReward().Value(), 1);
    // A run that dies now starts again with its money.
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("CLOUD_PLAYER_MONEY"), 10000);
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("CLOUD_LEVEL"), 1);
    // A later load keeps what was played since.
    PlayManager::AddPlayerMoney(-9500);
    // The second load raises its event again but must not repeat the first run's setup: 10000 -
    // 9500 = 500 stays and does not go back to 10000.
    LoadLocal();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(PlayManager::playerMoney().Value(), 500);
}

TEST_F(PlayManagerReadyTest, PlayBeforeTheLoadIsRefusedWithTheNoticeAndTheTitleShows) {
    // Set to something other than NONE, so that the return to the title below is a visible change.
    PlayBoard::currentStatus.setValue(PlayBoard::STATUS::WIN);
    EXPECT_FALSE(PlayManager::ReqReadyGame());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(std::string("데이터 로딩중입니다."),
                                         std::string("잠시 후에 다시 시도해 주세요.")));
    // The same refusal as above, but this request also falls back to the title by setting the
    // board's status to NONE.
    PlayManager::ReqReadyOrTitle();
    EXPECT_EQ(PlayBoard::currentStatus.value(), PlayBoard::STATUS::NONE);
    EXPECT_EQ(manager->started, 0);
}

TEST_F(PlayManagerReadyTest, APlayerWithoutMoneyMeetsTheBankruptcyEventAndNoHand) {
    LoadLocal();
    PlayManager::playerMoney().setValue(0);
    int bankrupt = 0;
    PlayManager::onUserBankruptcy.Add(On<>([&] { ++bankrupt; }));
    // The request returns true although no hand starts, so a caller cannot take true to mean that
    // play has begun. False is what comes back before the data is loaded.
    EXPECT_TRUE(PlayManager::ReqReadyGame());
    EXPECT_EQ(bankrupt, 1);
    EXPECT_EQ(manager->started, 0);
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::WAITING);
    // Money alone lifts the block: with 700 the same request starts one hand and the status leaves
    // WAITING.
    PlayManager::playerMoney().setValue(700);
    EXPECT_TRUE(PlayManager::ReqReadyGame());
    EXPECT_EQ(manager->started, 1);
    EXPECT_EQ(PlayManager::currentStatus.value(), PlayManager::STATUS::PLAYING);
}

// The test raises the event of the service manager and not that of the play manager. Both the flag
// and the single event heard must follow from it.
TEST_F(PlayManagerReadyTest, RemoteConfigurationReadyIsHeardOnce) {
    int heard = 0;
    PlayManager::onConfigLoaded.Add(On<>([&] { ++heard; }));
    Moonfield::GostopServiceManager::onInitializedAll.Call();
    EXPECT_TRUE(PlayManager::isConfigLoaded);
    EXPECT_EQ(heard, 1);
}

// LoadLocal is not called here, so the loaded flag can come only from the cloud flow's own start.
TEST_F(PlayManagerReadyTest, TheCloudFlowsLoadRaisesTheDataLoadedGateAndARestoreReloadsTheScene) {
    service()->SetAutoSignInResult(true);
    StartCloud();
    ASSERT_TRUE(PlayManager::isDataLoaded);
    EXPECT_EQ(PlayManager::userLevel().Value(), 1);
    // The fixture empties the cloud before each test, so without this save the restore would find
    // nothing to load.
    CloudManager::SaveCloud(nullptr);  // a backup to restore
    Deliver();
    PlayManager::LoadCloudStore();
    Deliver();
    // The restore reports its success first and the scene's restart second. The fixture confirms
    // each notice at once, which carries the flow on to the reload.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::string>>{
                           {Text::CLOUD_LOAD_SUCCESS_TITLE, Text::CLOUD_LOAD_SUCCESS_MESSAGE},
                           {Text::RESTART_SCENE_TITLE, Text::RESTART_SCENE_MESSAGE}}));
    // After the restart the data counts as not loaded, so a game is refused until the next load,
    // just as at a fresh start.
    EXPECT_FALSE(PlayManager::isDataLoaded);
    EXPECT_FALSE(PlayManager::ReqReadyGame());
}

// One press on backup or restore, with the state of the service before it and what the player
// should be shown.
struct CloudRequestCase {
    const char* name;
    bool bSignedIn;
    bool bSave;  // else a restore
    // Stands for the sign-in result as well as for the result of saving and loading.
    bool bServiceOk;
    std::vector<std::string> questions;
    std::pair<std::string, std::string> notice;
};

// The cases share one cloud flow and run in sequence, so each one sets up the sign-in state and
// the service results it depends on.
TEST_F(PlayManagerReadyTest, EveryBackupOrRestoreEndsInItsNotice) {
    service()->SetAutoSignInResult(true);
    StartCloud();
    const std::vector<CloudRequestCase> cases = {
        {"backup",
         true,
         true,
         true,
         {},
         {Text::CLOUD_BACKUP_SUCCESS_TITLE, Text::CLOUD_BACKUP_SUCCESS_MESSAGE}},
        {"failed backup",
         true,
         true,
         false,
         {},
         {"클라우드 백업 실패", Text::CHECK_NETWORK_CONNECTION_MESSAGE}},
        {"failed restore",
         true,
         false,
         false,
         {},
         {Text::CLOUD_LOAD_FAILED_TITLE, Text::CHECK_NETWORK_CONNECTION_MESSAGE}},
        // Not signed in: the sign-in question, whose yes signs in; the backup is not repeated.
        {"backup signed out",
         false,
         true,
         true,
         {Text::CLOUD_NOT_SIGNED_IN_TITLE},
         {Text::CLOUD_SIGNED_IN_RESULT_TITLE, Text::CLOUD_SUCCESS_SIGNED_IN_MESSAGE}},
        {"restore signed out, sign-in fails",
         false,
         false,
         false,
         {Text::CLOUD_NOT_SIGNED_IN_TITLE},
         {Text::CLOUD_SIGNED_IN_RESULT_TITLE, Text::CLOUD_FAILED_SIGNED_IN_MESSAGE}},
    };
    for (const CloudRequestCase& c : cases) {
        notices.clear();
        questions.clear();
        // Signing in is made to succeed first, whatever the case before left behind. The case's
        // own result is set afterwards, so a failing backup fails in the save and not in the
        // sign-in.
        if (c.bSignedIn) {
            service()->SetSignInResult(true);
            if (!CloudManager::isSignedIn()) {
                CloudManager::SignInCloud(nullptr);
                Deliver();
            }
        } else {
            service()->SignOut();
        }
        // When signed out, this decides how the sign-in ends that follows the answer "yes" to the
        // question.
        service()->SetSignInResult(c.bServiceOk);
        const services::CloudResult result{c.bServiceOk, c.bServiceOk ? "" : "offline"};
        service()->cloud()->SetSaveResult(result);
        service()->cloud()->SetLoadResult(result);
        // Taken before the request, so that the check below sees whether this case added a save.
        const int saves = service()->saveCount();
        if (c.bSave)
            PlayManager::SaveCloudStore();
        else
            PlayManager::LoadCloudStore();
        Deliver();
        EXPECT_EQ(questions, c.questions) << c.name;
        ASSERT_FALSE(notices.empty()) << c.name;
        // The last notice is compared, since a request may show others on its way there.
        EXPECT_EQ(notices.back(), c.notice) << c.name;
        // Agreeing to sign in must not run the earlier backup by itself; the player has to ask for
        // it again.
        if (!c.bSignedIn) EXPECT_EQ(service()->saveCount(), saves) << c.name;
    }
    // The service lives for the whole run, so it is left answering with success.
    service()->cloud()->SetSaveResult({true, ""});
    service()->cloud()->SetLoadResult({true, ""});
    service()->SetSignInResult(true);
}

}  // namespace
}  // namespace game_testing
