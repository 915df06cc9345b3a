#pragma once
// The game-service double for tests: sign-ins end as scripted, the cloud store is a scripted cloud
// save, and requests wait until the test delivers their answers, in the order they were made, with
// their events raised on the thread that delivers them.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/IGameService.h"
#include "services/ScriptedCloudSave.h"

namespace services {

class ScriptedGameService : public IGameService {
public:
    explicit ScriptedGameService(
        std::shared_ptr<ScriptedCloudSave> cloud = std::make_shared<ScriptedCloudSave>());

    const std::shared_ptr<ScriptedCloudSave>& cloud() const { return m_cloud; }

    // Whether automatic and interactive sign-ins succeed (both do at first).
    void SetAutoSignInResult(bool signedIn);
    void SetSignInResult(bool signedIn);
    // Signs the player out at once, with no event (a test's starting state).
    void SignOut();

    struct Settings {
        bool saveEnabled = false;
        bool autoSignIn = false;
        bool autoLoad = false;
    };
    int initializeCount() const;
    Settings lastSettings() const;
    int signInCount() const;
    int saveCount() const;
    int loadCount() const;
    int pendingAnswers() const;

    // Answers every waiting request by the script; a save or load goes through the scripted cloud,
    // whose own answer is delivered with it. Gives how many requests were answered.
    int DeliverAnswers();

    void Initialize(bool saveEnabled, bool autoSignIn, bool autoLoad) override;
    void SignIn(std::function<void(bool)> done) override;
    bool isGuest() const override;
    void SetGuest(bool guest) override;
    bool isSignedIn() const override;
    std::string playerId() const override;
    void SaveCloud() override;
    void LoadCloud() override;
    const std::shared_ptr<CloudDataSet>& dataSet() const override { return m_cloud->dataSet(); }

private:
    void SetSignedIn(bool signedIn);
    void LoadNow(bool allowed);

    std::shared_ptr<ScriptedCloudSave> m_cloud;
    mutable std::mutex m_mutex;
    bool m_autoSignInResult = true;
    bool m_signInResult = true;
    bool m_guest = false;
    bool m_signedIn = false;
    bool m_saveEnabled = true;
    Settings m_settings;
    int m_initializeCount = 0;
    int m_signInCount = 0;
    int m_saveCount = 0;
    int m_loadCount = 0;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace services
