#include "online/CloudManager.h"

#include <utility>

#include "core/cloud/CloudValue.h"
#include "core/components/NetworkStatus.h"
#include "core/log/DebugEmpty.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "services/ICloudSave.h"
#include "services/IGameService.h"
#include "services/ILeaderboards.h"
#include "shell/services/ServiceManager.h"

namespace Zendra::CloudStore {

namespace {

// The service the handlers are subscribed to, with the ids of the subscriptions.
struct Subscription {
    std::weak_ptr<services::IGameService> service;
    services::ServiceEvent<>::Id initializeComplete = 0;
    services::ServiceEvent<bool>::Id signedInChanged = 0;
    services::ServiceEvent<>::Id signInFailed = 0;
    services::ServiceEvent<bool>::Id saveComplete = 0;
    services::ServiceEvent<bool>::Id loadComplete = 0;
    services::ServiceEvent<std::vector<std::string>>::Id newCloudValues = 0;
};

std::mutex s_subscriptionMutex;
Subscription s_subscription;

std::mutex s_queueMutex;
std::deque<std::function<void()>> s_answers;

void SetGuestProperty(bool bSignedIn) {
    ServiceManager::Analytics::SetUserProperty(CloudManager::GUEST_USER, bSignedIn ? "false" : "true");
}

void OpenYesNo(const std::string& title, const std::string& message, const EventEx::On<>& onYes) {
    CloudManager::requestOpenYesNo.Call(title, message, onYes);
}

void OpenOk(const std::string& title, const std::string& message, const EventEx::On<>& onClose = nullptr) {
    CloudManager::requestOpenOk.Call(title, message, onClose);
}

}  // namespace

bool CloudManager::isSignedIn() {
    return services::IGameService::DefaultInstance()->isSignedIn();
}

std::string CloudManager::playerId() {
    return services::IGameService::DefaultInstance()->playerId();
}

void CloudManager::Start() {
    Initialize();
}

void CloudManager::Update() {
    DeliverServiceAnswers();
}

void CloudManager::OnApplicationQuit() {
    SaveLocal();
}

void CloudManager::Initialize() {
    CloudValue<>::ReqInitialize();
    const std::shared_ptr<services::IGameService> service = services::IGameService::DefaultInstance();
    Subscribe(service);
    // What was played since the last backup or load must survive the load that follows.
    if (autoCloudLoad) CloudValue<>::ReqCarryForward();
    service->Initialize(cloudSaveEnabled, autoSignIn, autoCloudLoad);
    if (!autoCloudLoad) LoadLocal();
}

void CloudManager::Subscribe(const std::shared_ptr<services::IGameService>& service) {
    std::lock_guard lock(s_subscriptionMutex);
    // Once per application: a scene that starts another manager finds its handlers in place.
    if (s_subscription.service.lock() == service) return;
    if (auto previous = s_subscription.service.lock()) {
        previous->onInitializeComplete.Remove(s_subscription.initializeComplete);
        previous->onSignedInChanged.Remove(s_subscription.signedInChanged);
        previous->onSignInFailed.Remove(s_subscription.signInFailed);
        previous->onSaveComplete.Remove(s_subscription.saveComplete);
        previous->onLoadComplete.Remove(s_subscription.loadComplete);
        previous->onNewCloudValues.Remove(s_subscription.newCloudValues);
    }
    s_subscription = Subscription{};
    if (!service) return;
    s_subscription.service = service;
    // The service answers on its worker: each answer is queued for the main thread.
    s_subscription.initializeComplete =
        service->onInitializeComplete.Add([] { Enqueue(&OnInitializeComplete); });
    s_subscription.signedInChanged = service->onSignedInChanged.Add(
        [](bool bSignedIn) { Enqueue([bSignedIn] { OnSignedInChanged(bSignedIn); }); });
    s_subscription.signInFailed = service->onSignInFailed.Add([] { Enqueue(&OnSignInFailed); });
    s_subscription.saveComplete = service->onSaveComplete.Add(
        [](bool bSuccess) { Enqueue([bSuccess] { OnCloudSaveComplete(bSuccess); }); });
    s_subscription.loadComplete = service->onLoadComplete.Add(
        [](bool bSuccess) { Enqueue([bSuccess] { OnCloudLoadComplete(bSuccess); }); });
    s_subscription.newCloudValues = service->onNewCloudValues.Add(
        [](const std::vector<std::string>& keys) { Enqueue([keys] { OnCloudNewCloudValues(keys); }); });
}

void CloudManager::Unsubscribe() {
    Subscribe(nullptr);
}

void CloudManager::Enqueue(std::function<void()> answer) {
    std::lock_guard lock(s_queueMutex);
    s_answers.push_back(std::move(answer));
}

int CloudManager::DeliverServiceAnswers() {
    int delivered = 0;
    // Also what a handler queues meanwhile: until the queue is empty.
    for (;;) {
        std::function<void()> answer;
        {
            std::lock_guard lock(s_queueMutex);
            if (s_answers.empty()) return delivered;
            answer = std::move(s_answers.front());
            s_answers.pop_front();
        }
        answer();
        ++delivered;
    }
}

RESULT_CODE CloudManager::FailureCode() {
    // The monitor's reachability counts only while the monitor exists.
    if (NetworkStatus::IsInstantiated() &&
        NetworkStatus::currentStatus.value() == engine::NetworkReachability::NotReachable)
        return RESULT_CODE::ERROR_NETWORK_FAILED;
    return RESULT_CODE::ERROR_UNKNOWN;
}

void CloudManager::Answer(EventEx::Type<RESULT_CODE>& holder, RESULT_CODE code) {
    const EventEx::On<RESULT_CODE> waiting = holder.Get();
    holder.DeleteAll();
    waiting(code);
}

void CloudManager::SignInCloud(const EventEx::On<RESULT_CODE>& callback) {
    callbackSignIn.Add(callback);
    services::IGameService::DefaultInstance()->SignIn(
        [](bool bSignedIn) { Enqueue([bSignedIn] { OnSignedInResult(bSignedIn); }); });
}

void CloudManager::OnSignedInResult(bool bSignedIn) {
    Answer(callbackSignIn, bSignedIn ? RESULT_CODE::SUCCESS : FailureCode());
}

void CloudManager::SaveCloud(const EventEx::On<RESULT_CODE>& callback) {
    if (!s_isDataLoaded) {
        Debug::LogWarning("SaveCloud() - failed! : isDataLoaded == false");
        callback(RESULT_CODE::ERROR_DATA_NOT_LOADED);
        return;
    }
    const std::shared_ptr<services::IGameService> service = services::IGameService::DefaultInstance();
    if (!service->isSignedIn()) {
        callback(RESULT_CODE::ERROR_NOT_SIGNED_IN);
        return;
    }
    CloudValue<>::ReqCommitCloud();
    callbackSaveCloud.Add(callback);
    service->SaveCloud();
    // The store's file too: a run that ends before the next local save must not come back to copies
    // older than this backup.
    SaveLocal();
}

void CloudManager::OnCloudSaveComplete(bool bSuccess) {
    Answer(callbackSaveCloud, bSuccess ? RESULT_CODE::SUCCESS : FailureCode());
}

void CloudManager::LoadCloud(const EventEx::On<RESULT_CODE>& callback) {
    const std::shared_ptr<services::IGameService> service = services::IGameService::DefaultInstance();
    if (!service->isSignedIn()) {
        callback(RESULT_CODE::ERROR_NOT_SIGNED_IN);
        return;
    }
    callbackLoadCloud.Add(callback);
    service->LoadCloud();
}

void CloudManager::OnCloudLoadComplete(bool bSuccess) {
    RESULT_CODE code = RESULT_CODE::SUCCESS;
    if (bSuccess) {
        CloudValue<>::ReqPullCloud();
        CloudValue<>::ReqPushLocal();
        OnPullComplete();
    } else {
        // A failed first load (a guest, a failed sign-in, no network) falls back to the device's copies;
        // a failed restore leaves the values in memory as they are.
        if (!s_isDataLoaded) LoadLocal();
        code = FailureCode();
    }
    Answer(callbackLoadCloud, code);
}

void CloudManager::LoadLocal() {
    CloudValue<>::ReqPullLocal();
    OnPullComplete();
}

void CloudManager::OnPullComplete() {
    s_isDataLoaded = true;
    onLoadComplete.Call();
}

RESULT_CODE CloudManager::SaveLocal() {
    if (!s_isDataLoaded) {
        Debug::LogWarning("SaveLocal() - failed! : isDataLoaded == false");
        return RESULT_CODE::ERROR_DATA_NOT_LOADED;
    }
    // Without a player then, a backup asked for this save is dropped.
    const bool bBackup = s_bCloudSavePending && isSignedIn();
    s_bCloudSavePending = false;
    if (bBackup) CloudValue<>::ReqCommitCloud();
    CloudValue<>::ReqPushLocal();
    // Onto the device at once, so that a run that dies later keeps this state; the store's file is
    // replaced whole, and a failed write keeps the last one (logged by the store) and the values in
    // memory for the next save.
    const bool bStored = EncryptPrefs::Save();
    // After the store's file, so that the device is never behind its backup; made even when the device
    // cannot keep the progress, which the backup then still holds.
    if (bBackup) services::IGameService::DefaultInstance()->SaveCloud();
    if (!bStored) {
        Debug::LogError("SaveLocal() - failed! : the preference store's file could not be written");
        return RESULT_CODE::ERROR_UNKNOWN;
    }
    // The boards' submissions go with the progress that made them, in the same save.
    if (!services::ILeaderboards::DefaultInstance()->Flush())
        Debug::LogError("SaveLocal() - the leaderboards could not be kept");
    // The device's copy of the cloud data set carries the write times the next start merges by: while
    // it cannot be kept, the progress is not safe on the device either.
    const std::string keepError = services::ICloudSave::DefaultInstance()->dataSet()->keepError();
    if (!keepError.empty()) {
        Debug::LogErrorFormat("SaveLocal() - failed! : the device's cloud data set could not be kept: {0}",
                              keepError);
        return RESULT_CODE::ERROR_UNKNOWN;
    }
    return RESULT_CODE::SUCCESS;
}

void CloudManager::ReloadScene() {
    s_isDataLoaded = false;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const std::string name = engine->activeSceneName();
    engine->LoadScene(name);
}

void CloudManager::AskSaveCloud() {
    OpenYesNo(CLOUD_BACKUP_TITLE, CLOUD_BACKUP_MESSAGE, &SaveCloudStore);
}

void CloudManager::AskLoadCloud() {
    OpenYesNo(CLOUD_LOAD_TITLE, CLOUD_LOAD_MESSAGE, &LoadCloudStore);
}

void CloudManager::SaveCloudStore() {
    if (!isSignedIn()) {
        OpenYesNo(CLOUD_NOT_SIGNED_IN_TITLE, CLOUD_NOT_SIGNED_IN_MESSAGE, &SignedInCloudStore);
        return;
    }
    SaveCloud(&OnCloudStoreSaveComplete);
}

void CloudManager::LoadCloudStore() {
    if (!isSignedIn()) {
        OpenYesNo(CLOUD_NOT_SIGNED_IN_TITLE, CLOUD_NOT_SIGNED_IN_MESSAGE, &SignedInCloudStore);
        return;
    }
    LoadCloud(&OnCloudStoreLoadComplete);
}

void CloudManager::SignedInCloudStore() {
    SignInCloud(&OnCloudStoreSignedInResult);
}

void CloudManager::QuitApplication() {
    engine::Application::Quit();
}

void CloudManager::OnCloudStoreSignedInResult(RESULT_CODE code) {
    const std::string& message = code == RESULT_CODE::SUCCESS ? CLOUD_SUCCESS_SIGNED_IN_MESSAGE
                                 : code == RESULT_CODE::ERROR_NETWORK_FAILED
                                     ? CHECK_NETWORK_CONNECTION_MESSAGE
                                     : CLOUD_FAILED_SIGNED_IN_MESSAGE;
    OpenOk(CLOUD_SIGNED_IN_RESULT_TITLE, message);
}

void CloudManager::OnCloudStoreSaveComplete(RESULT_CODE code) {
    if (code == RESULT_CODE::SUCCESS)
        OpenOk(CLOUD_BACKUP_SUCCESS_TITLE, CLOUD_BACKUP_SUCCESS_MESSAGE);
    else
        OpenOk(CLOUD_BACKUP_FAILED_TITLE, CHECK_NETWORK_CONNECTION_MESSAGE);
}

void CloudManager::OnCloudStoreLoadComplete(RESULT_CODE code) {
    if (code != RESULT_CODE::SUCCESS) {
        OpenOk(CLOUD_LOAD_FAILED_TITLE, CHECK_NETWORK_CONNECTION_MESSAGE);
        return;
    }
    // The restored values reach every part of the game only through a new start.
    OpenOk(CLOUD_LOAD_SUCCESS_TITLE, CLOUD_LOAD_SUCCESS_MESSAGE,
           [] { OpenOk(RESTART_GAME_TITLE, RESTART_GAME_MESSAGE, &QuitApplication); });
}

void CloudManager::OnInitializeComplete() {
    SetGuestProperty(isSignedIn());
}

void CloudManager::OnSignedInChanged(bool bSignedIn) {
    SetGuestProperty(bSignedIn);
}

void CloudManager::OnSignInFailed() {
    Debug::Log("CloudManager.OnSignInFailed()");
}

void CloudManager::OnCloudNewCloudValues(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
    Debug::LogFormat("CloudManager.OnCloudNewCloudValues() - keys : [{0}]", list);
}

void CloudManager::ResetState() {
    Unsubscribe();
    {
        std::lock_guard lock(s_queueMutex);
        s_answers.clear();
    }
    s_isDataLoaded = false;
    s_bCloudSavePending = false;
    onLoadComplete.DeleteAll();
    callbackSignIn.DeleteAll();
    callbackSaveCloud.DeleteAll();
    callbackLoadCloud.DeleteAll();
    requestOpenYesNo.DeleteAll();
    requestOpenOk.DeleteAll();
}

}  // namespace Zendra::CloudStore
