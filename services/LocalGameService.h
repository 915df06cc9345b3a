#pragma once
// The game service on this machine: a player who is no guest is signed in (interactively always, at
// initialise when asked), under a player id made at the first sign-in; the guest choice and the id are
// kept in a small state file in the player's data folder. The cloud store is the installed cloud save.
// Requests run in the order they were made, one at a time, on a worker thread, and their events are
// raised there.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/IGameService.h"
#include "services/SerialTasks.h"

namespace services {

class LocalGameService : public IGameService {
public:
    static constexpr const char* STATE_FILE_NAME = "game_service.json";
    // The state file in the player's data folder.
    static std::filesystem::path DefaultStateFile();

    // An empty `stateFile` keeps the state in memory only.
    LocalGameService(std::shared_ptr<ICloudSave> cloudSave, std::filesystem::path stateFile);
    // Waits for the requests under way.
    ~LocalGameService() override;

    void Initialize(bool saveEnabled, bool autoSignIn, bool autoLoad) override;
    void SignIn(std::function<void(bool)> done) override;
    bool isGuest() const override;
    void SetGuest(bool guest) override;
    bool isSignedIn() const override;
    std::string playerId() const override;
    void SaveCloud() override;
    void LoadCloud() override;
    const std::shared_ptr<CloudDataSet>& dataSet() const override { return m_cloudSave->dataSet(); }

private:
    void ReadState();
    void WriteState();
    // Signs the player in (worker); raises onSignedInChanged when that changes the state.
    void SignInNow();
    // Loads and raises the load's events (worker); `allowed` false reports a failed load at once.
    void LoadNow(bool allowed);

    std::shared_ptr<ICloudSave> m_cloudSave;
    std::filesystem::path m_stateFile;
    mutable std::mutex m_mutex;
    bool m_guest = false;
    bool m_signedIn = false;
    bool m_saveEnabled = true;
    std::string m_playerId;
    // Last, so that it is gone (its threads joined) before the members its tasks use.
    SerialTasks m_tasks;
};

}  // namespace services
