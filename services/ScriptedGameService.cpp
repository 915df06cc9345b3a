#include "services/ScriptedGameService.h"

#include <utility>

namespace services {

ScriptedGameService::ScriptedGameService(std::shared_ptr<ScriptedCloudSave> cloud)
    : m_cloud(cloud ? std::move(cloud) : std::make_shared<ScriptedCloudSave>()) {}

void ScriptedGameService::SetAutoSignInResult(bool signedIn) {
    std::lock_guard lock(m_mutex);
    m_autoSignInResult = signedIn;
}

void ScriptedGameService::SetSignInResult(bool signedIn) {
    std::lock_guard lock(m_mutex);
    m_signInResult = signedIn;
}

void ScriptedGameService::SignOut() {
    std::lock_guard lock(m_mutex);
    m_signedIn = false;
}

int ScriptedGameService::initializeCount() const {
    std::lock_guard lock(m_mutex);
    return m_initializeCount;
}

ScriptedGameService::Settings ScriptedGameService::lastSettings() const {
    std::lock_guard lock(m_mutex);
    return m_settings;
}

int ScriptedGameService::signInCount() const {
    std::lock_guard lock(m_mutex);
    return m_signInCount;
}

int ScriptedGameService::saveCount() const {
    std::lock_guard lock(m_mutex);
    return m_saveCount;
}

int ScriptedGameService::loadCount() const {
    std::lock_guard lock(m_mutex);
    return m_loadCount;
}

int ScriptedGameService::pendingAnswers() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}

int ScriptedGameService::DeliverAnswers() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_pending);
    }
    for (auto& answer : pending) answer();
    return static_cast<int>(pending.size());
}

void ScriptedGameService::SetSignedIn(bool signedIn) {
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        changed = m_signedIn != signedIn;
        m_signedIn = signedIn;
    }
    if (changed) onSignedInChanged.Raise(signedIn);
    if (!signedIn) onSignInFailed.Raise();
}

void ScriptedGameService::Initialize(bool saveEnabled, bool autoSignIn, bool autoLoad) {
    std::lock_guard lock(m_mutex);
    ++m_initializeCount;
    m_settings = Settings{saveEnabled, autoSignIn, autoLoad};
    m_saveEnabled = saveEnabled;
    m_pending.push_back([this, autoSignIn, autoLoad] {
        bool attempt = false;
        bool result = false;
        {
            std::lock_guard lock(m_mutex);
            attempt = autoSignIn && !m_guest && !m_signedIn;
            result = m_autoSignInResult;
        }
        if (attempt) SetSignedIn(result);
        onInitializeComplete.Raise();
        if (autoLoad) LoadNow(isSignedIn());
    });
}

void ScriptedGameService::SignIn(std::function<void(bool)> done) {
    std::lock_guard lock(m_mutex);
    ++m_signInCount;
    m_pending.push_back([this, done = std::move(done)] {
        bool result = false;
        {
            std::lock_guard lock(m_mutex);
            result = m_signInResult;
            if (result) m_guest = false;
        }
        SetSignedIn(result);
        if (done) done(isSignedIn());
    });
}

bool ScriptedGameService::isGuest() const {
    std::lock_guard lock(m_mutex);
    return m_guest;
}

void ScriptedGameService::SetGuest(bool guest) {
    std::lock_guard lock(m_mutex);
    m_guest = guest;
}

bool ScriptedGameService::isSignedIn() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn;
}

std::string ScriptedGameService::playerId() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn ? "scripted-player" : "";
}

void ScriptedGameService::SaveCloud() {
    std::lock_guard lock(m_mutex);
    ++m_saveCount;
    // What is saved is the data set at the call.
    const bool allowed = m_signedIn && m_saveEnabled;
    if (allowed)
        m_cloud->SaveAsync([this](const CloudResult& result) { onSaveComplete.Raise(result.success); });
    m_pending.push_back([this, allowed] {
        if (allowed)
            m_cloud->DeliverAnswers();
        else
            onSaveComplete.Raise(false);
    });
}

void ScriptedGameService::LoadCloud() {
    std::lock_guard lock(m_mutex);
    ++m_loadCount;
    m_pending.push_back([this] { LoadNow(isSignedIn()); });
}

void ScriptedGameService::LoadNow(bool allowed) {
    if (!allowed) {
        onLoadComplete.Raise(false);
        return;
    }
    m_cloud->LoadAsync([this](const CloudResult& result) {
        if (result.success) {
            std::vector<std::string> keys;
            for (const auto& [key, entry] : m_cloud->cloud()) keys.push_back(key);
            if (!keys.empty()) onNewCloudValues.Raise(keys);
        }
        onLoadComplete.Raise(result.success);
    });
    m_cloud->DeliverAnswers();
}

}  // namespace services
