#pragma once
// Tests of the play manager's stored values: a headless engine, a fresh player's data folder, the
// scripted game service installed once for the whole run (the play manager's cloud-backed values bind to
// its data set the first time), and the play manager, the cloud flow, the board and the level table as
// at a fresh start before and after each test.
#include <gtest/gtest.h>

#include <memory>

#include "core/cloud/CloudValue.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "game/board/PlayBoard.h"
#include "game/defines/CommonUI.h"
#include "game/play/Level.h"
#include "game/play/PlayManager.h"
#include "game/play/RecordSave.h"
#include "online/CloudManager.h"
#include "services/ICloudSave.h"
#include "services/IGameService.h"
#include "services/ILeaderboards.h"
#include "services/LocalLeaderboards.h"
#include "services/ScriptedGameService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace game_testing {

// The run's stored values and the class-level state around them.
struct StoredValues {
    // The one game service of the run; the play manager's values live on its data set.
    static const std::shared_ptr<services::ScriptedGameService>& service() {
        static const auto s_service = std::make_shared<services::ScriptedGameService>();
        return s_service;
    }

    // Installs the service and binds the values to it, once; the cipher and the store as at a start.
    static void Bind() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        Zendra::EncryptPrefs::LoadVector();
        static const bool s_bound = [] {
            services::IGameService::SetDefaultInstance(service());
            services::ICloudSave::SetDefaultInstance(service()->cloud());
            Zendra::CloudStore::CloudValue<>::ReqInitialize();
            // Made now, so that they bind to the service's data set whatever ran before.
            Moonfield::PlayManager::userLevel();
            Moonfield::PlayManager::playRecord();
            Moonfield::PlayManager::superBetStatus();
            return true;
        }();
        (void)s_bound;
    }

    static void Reset() {
        using Moonfield::PlayManager;
        // No answer of an earlier test reaches a later one.
        service()->DeliverAnswers();
        Zendra::CloudStore::CloudManager::ResetState();
        PlayManager::ResetState();
        // Neither this device's entries nor the cloud keep what an earlier test backed up.
        Zendra::CloudStore::CloudValue<>::ReqCommitCloud();
        service()->cloud()->SetCloud({});
        Moonfield::Level::LoadShipped();
        Moonfield::PlayBoard::ClearPlayBoard();
        Moonfield::PlayBoard::currentStatus.setValue(Moonfield::PlayBoard::STATUS::NONE);
        PlayManager::onConfigLoaded.DeleteAll();
        PlayManager::onLoadComplete.DeleteAll();
        PlayManager::onUserBankruptcy.DeleteAll();
        PlayManager::onChangedLevel.DeleteAll();
        PlayManager::onSuperBet.DeleteAll();
        PlayManager::onSuperBetStatus.DeleteAll();
        PlayManager::onRvWinPrize.DeleteAll();
        PlayManager::onRvRestoreLoss.DeleteAll();
        PlayManager::onRvRestoreBankruptcy.DeleteAll();
        Moonfield::RecordSave::onChanged.DeleteAll();
        Moonfield::CommonUI::onShowNotice.DeleteAll();
        Moonfield::CommonUI::onShowYesNo.DeleteAll();
        service()->SetAutoSignInResult(true);
        service()->SetSignInResult(true);
        service()->cloud()->SetSaveResult({true, ""});
        service()->cloud()->SetLoadResult({true, ""});
    }
};

class PlayTest : public testing_support::EngineTest {
protected:
    PlayTest() {
        StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        StoredValues::Reset();
    }
    ~PlayTest() override {
        StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    static const std::shared_ptr<services::ScriptedGameService>& service() { return StoredValues::service(); }

    // The player's data counts as loaded (the cloud-backed values read their local copies).
    static void LoadLocal() { Zendra::CloudStore::CloudManager::LoadLocal(); }

    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
};

}  // namespace game_testing
