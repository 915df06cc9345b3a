#pragma once
// Joins the cloud-backed values to the game service: when the component starts it initialises the
// service (automatic sign-in and cloud load by default), lets every cloud-backed value bind itself and,
// once the player's data is in memory, sets isDataLoaded and raises onLoadComplete. Around that it offers
// sign-in, backup and restore, each answering its caller with a RESULT_CODE, the local save (also at
// quit) and the analytics user property "GUEST_USER".
//
// Everything but Initialize is class-level and main thread only. The service answers on its worker
// thread: its events are queued and handled on the main thread by the per-frame step of whichever
// manager lives. The service handlers are subscribed once per application (again only when another
// service is installed), so a scene that starts a new manager adds none.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "online/RESULT_CODE.h"

namespace services {
class IGameService;
}

namespace Zendra::CloudStore {

class CloudManager : public engine::Component {
public:
    // Scene data, passed to the service's initialise.
    bool cloudSaveEnabled = true;
    bool autoSignIn = true;
    // When false the manager loads the local copies at once instead.
    bool autoCloudLoad = true;

    // Raised each time the player's data has been put in memory (cloud or local); a restore raises it again.
    static inline EventEx::Type<> onLoadComplete;
    // The callers waiting for the service's answer; each answer calls every one once and empties the holder.
    static inline EventEx::Type<RESULT_CODE> callbackSignIn;
    static inline EventEx::Type<RESULT_CODE> callbackSaveCloud;
    static inline EventEx::Type<RESULT_CODE> callbackLoadCloud;

    // The texts of the backup and restore questions; `CLOUD_NAME` names the game service in use.
    static inline const std::string CLOUD_NAME = "'Game Service'";
    static inline const std::string CLOUD_SIGNED_IN_RESULT_TITLE = CLOUD_NAME;
    static inline const std::string CLOUD_NOT_SIGNED_IN_TITLE = "You need to sign-in to the " + CLOUD_NAME;
    static inline const std::string CLOUD_NOT_SIGNED_IN_MESSAGE =
        "Would you like to sign in to the " + CLOUD_NAME + "?";
    static inline const std::string CLOUD_SUCCESS_SIGNED_IN_MESSAGE = "Sign-in succeeded";
    static inline const std::string CLOUD_FAILED_SIGNED_IN_MESSAGE = "Sign-in failed with " + CLOUD_NAME;
    static inline const std::string CLOUD_BACKUP_SUCCESS_TITLE = "Backup";
    static inline const std::string CLOUD_BACKUP_SUCCESS_MESSAGE =
        "Your data has been backed up to the " + CLOUD_NAME;
    static inline const std::string CLOUD_LOAD_SUCCESS_TITLE = "Restore";
    static inline const std::string CLOUD_LOAD_SUCCESS_MESSAGE = "Restored with data from the " + CLOUD_NAME;
    static inline const std::string CLOUD_BACKUP_TITLE = "Backup";
    static inline const std::string CLOUD_BACKUP_MESSAGE =
        "Are you sure you want to back up your data to the cloud?";
    static inline const std::string CLOUD_LOAD_TITLE = "Restore";
    static inline const std::string CLOUD_LOAD_MESSAGE = "Do you want to recover data from the cloud?";
    static inline const std::string CLOUD_BACKUP_FAILED_TITLE = "Backup failed";
    static inline const std::string CLOUD_LOAD_FAILED_TITLE = "Restore failed";
    static inline const std::string RESTART_GAME_TITLE = "Exit the game";
    static inline const std::string RESTART_GAME_MESSAGE = "Relaunch the app.";
    static inline const std::string CHECK_NETWORK_CONNECTION_MESSAGE =
        "Please check your internet connection.";

    static constexpr const char* GUEST_USER = "GUEST_USER";

    // Where the framework's question popups take their requests: a yes/no popup (title, message, what
    // yes runs) and an OK popup (title, message, what its closing runs). A popup placed in the scene
    // registers its handler; with none registered the question flow stops where the popup would open.
    static inline EventEx::Type<std::string, std::string, EventEx::On<>> requestOpenYesNo;
    static inline EventEx::Type<std::string, std::string, EventEx::On<>> requestOpenOk;

    // True once the player's data is in memory; cleared only by ReloadScene.
    static bool isDataLoaded() { return s_isDataLoaded; }
    // Whether the service has a signed-in player, and its id ("" when none).
    static bool isSignedIn();
    static std::string playerId();

    // Binds the cloud-backed values, subscribes the service handlers (once), initialises the service and,
    // without automatic cloud load, loads the local copies at once. Runs when the component starts.
    void Initialize();

    // Interactive sign-in; the callback gets SUCCESS, ERROR_UNKNOWN or ERROR_NETWORK_FAILED. Never loads
    // or saves data.
    static void SignInCloud(const EventEx::On<RESULT_CODE>& callback);
    // Backup of every cloud-backed value (the callback may be empty): ERROR_DATA_NOT_LOADED before the
    // data is loaded, ERROR_NOT_SIGNED_IN without a player, both at once; otherwise commits every value
    // to its cloud side, starts the service's save and makes the local save (every local copy and the
    // store's file).
    static void SaveCloud(const EventEx::On<RESULT_CODE>& callback);
    // A backup that rides on the next local save instead of making one of its own (a level up's, so that
    // the hand's progress and its backup reach the device in one save of the store): the next SaveLocal
    // commits every value to its cloud side, writes the store once and then starts the service's save
    // (whether the store's file could be written or not); without a signed-in player then, only the local
    // save.
    static void SaveCloudWithNextSave() { s_bCloudSavePending = true; }
    // Restore from the cloud, at any time; ERROR_NOT_SIGNED_IN at once without a player. A cloud that
    // holds no backup fails the restore (the service's load fails) and changes nothing.
    static void LoadCloud(const EventEx::On<RESULT_CODE>& callback);
    // Writes every local copy and the store's file; ERROR_DATA_NOT_LOADED (and nothing written) before
    // the data is loaded, ERROR_UNKNOWN (with an error line) when the store's file could not be written
    // or the device's copy of the cloud data set could not be kept.
    static RESULT_CODE SaveLocal();
    // Reads every local copy (defaults where none is stored) and marks the data loaded.
    static void LoadLocal();
    // Clears isDataLoaded and loads the active scene again by its name.
    static void ReloadScene();

    // The question flow of backup and restore (English texts above). A backup or restore asked without a
    // signed-in player offers the sign-in and is not resumed after it: the player asks again.
    static void AskSaveCloud();
    static void AskLoadCloud();
    static void SaveCloudStore();
    static void LoadCloudStore();
    static void SignedInCloudStore();
    static void QuitApplication();
    static void OnCloudStoreSignedInResult(RESULT_CODE code);
    static void OnCloudStoreSaveComplete(RESULT_CODE code);
    static void OnCloudStoreLoadComplete(RESULT_CODE code);

    // The service handlers, on the main thread.
    static void OnInitializeComplete();
    static void OnSignedInChanged(bool bSignedIn);
    static void OnSignInFailed();
    static void OnCloudSaveComplete(bool bSuccess);
    static void OnCloudLoadComplete(bool bSuccess);
    static void OnCloudNewCloudValues(const std::vector<std::string>& keys);
    static void OnSignedInResult(bool bSignedIn);

    // Handles the service answers queued so far (and those they queue); gives how many. The per-frame
    // step of every manager runs it.
    static int DeliverServiceAnswers();

    // Back to the state of a new process: not loaded, no waiting callbacks or subscribers, no popups
    // registered, the service handlers unsubscribed, no answers queued (tests).
    static void ResetState();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    static void Subscribe(const std::shared_ptr<services::IGameService>& service);
    static void Unsubscribe();
    static void Enqueue(std::function<void()> answer);
    static RESULT_CODE FailureCode();
    static void OnPullComplete();
    // Calls the holder's callbacks once with `code` and empties it first, so a callback that asks again
    // waits for the next answer.
    static void Answer(EventEx::Type<RESULT_CODE>& holder, RESULT_CODE code);

    static inline bool s_isDataLoaded = false;
    static inline bool s_bCloudSavePending = false;
};

}  // namespace Zendra::CloudStore
