/*
 * Runs sign-ins, cloud saves and cloud loads as tasks on one worker queue, and keeps the sign-in
 * state that tasks and callers share. m_mutex guards the flags and the player id, and is released
 * before the state file is written or an event raised. A cloud request blocks the worker until its
 * answer comes, so the next task finds it finished. The guest choice and the id are restored at
 * construction and written back by SignInNow and SetGuest.
 */
#include "services/LocalGameService.h"

#include <cstdio>
#include <exception>
#include <future>
#include <random>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TextFile.h"
#include "engine/text/JsonRecord.h"

namespace services {

namespace {

// What the state file holds.
struct StoredState {
    bool m_bGuest = false;
    std::string m_szPlayerId;
};
JSON_FIELDS(StoredState, m_bGuest, m_szPlayerId)

std::string NewPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> digits;
    char text[32];
    // Sixteen hex digits, padded with zeros: 255 gives "local-00000000000000ff". With the end mark
    // that is 23 characters of the 32.
    std::snprintf(text, sizeof text, "local-%016llx", digits(device));
    return text;
}

// The keys whose entries a load changed or brought.
std::vector<std::string> ChangedKeys(const CloudEntries& before, const CloudEntries& after) {
    std::vector<std::string> keys;
    // Entries missing from after are not reported. Before {a:1, b:2} and after {a:1, b:3, c:4}
    // give b and c.
    for (const auto& [key, entry] : after) {
        auto old = before.find(key);
        if (old == before.end() || !(old->second == entry)) keys.push_back(key);
    }
    return keys;
}

// A handler that throws would end the process on the worker.
template <class Event, class... A>
void RaiseSafely(const Event& event, const A&... args) {
    try {
        event.Raise(args...);
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogLevel::Exception,
                           std::string("LocalGameService: a handler failed: ") + e.what());
    } catch (...) {
        engine::Log::Write(engine::LogLevel::Exception, "LocalGameService: a handler failed");
    }
}

}  // namespace

std::filesystem::path LocalGameService::DefaultStateFile() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / STATE_FILE_NAME;
}

LocalGameService::LocalGameService(std::shared_ptr<ICloudSave> cloudSave, std::filesystem::path stateFile)
    : m_cloudSave(cloudSave ? std::move(cloudSave) : ICloudSave::DefaultInstance()),
      m_stateFile(std::move(stateFile)) {
    ReadState();
}

LocalGameService::~LocalGameService() {
    m_tasks.JoinAll();
}

void LocalGameService::ReadState() {
    if (m_stateFile.empty()) return;
    // No file is a first run; a file that cannot be read has been logged by the read.
    const std::optional<std::string> text = engine::TextFile::Read(m_stateFile);
    if (!text) return;
    std::string error;
    std::optional<StoredState> state = engine::JsonRecord::FromJson<StoredState>(*text, &error);
    if (!state) {
        // A damaged file costs only the guest choice and the id: the next sign-in makes a new one.
        engine::Log::Write(engine::LogLevel::Error, "LocalGameService: the state file is damaged: " + error);
        return;
    }
    // No lock is needed: this runs in the constructor, before any task is queued.
    m_guest = state->m_bGuest;
    m_playerId = state->m_szPlayerId;
}

// Copies the state under the lock and writes the file without it, so isSignedIn() need not wait
// for the disk. The mutex is not recursive: a caller must have released it.
void LocalGameService::WriteState() {
    if (m_stateFile.empty()) return;
    StoredState state;
    {
        std::lock_guard lock(m_mutex);
        state.m_bGuest = m_guest;
        state.m_szPlayerId = m_playerId;
    }
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(m_stateFile.parent_path(), ec);
    if (!engine::AtomicFile::Replace(m_stateFile, engine::JsonRecord::ToJson(state), error))
        engine::Log::Write(engine::LogLevel::Error, "LocalGameService: the state was not kept: " + error);
}

void LocalGameService::Initialize(bool saveEnabled, bool autoSignIn, bool autoLoad) {
    {
        std::lock_guard lock(m_mutex);
        m_saveEnabled = saveEnabled;
    }
    // The guest choice is read when the task runs, so a SetGuest(true) made before then still
    // stops the sign-in. The completion event precedes the load's events; a player not signed in
    // gets a failed load.
    m_tasks.Enqueue([this, autoSignIn, autoLoad] {
        if (autoSignIn && !isGuest()) SignInNow();
        RaiseSafely(onInitializeComplete);
        if (autoLoad) LoadNow(isSignedIn());
    });
}

void LocalGameService::SignIn(std::function<void(bool)> done) {
    m_tasks.Enqueue([this, done = std::move(done)] {
        {
            std::lock_guard lock(m_mutex);
            // Cleared before SignInNow, whose WriteState then stores the choice as well.
            m_guest = false;
        }
        SignInNow();
        if (!done) return;
        try {
            done(isSignedIn());
        } catch (...) {
            engine::Log::Write(engine::LogLevel::Exception, "LocalGameService: a sign-in answer failed");
        }
    });
}

void LocalGameService::SignInNow() {
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_playerId.empty()) m_playerId = NewPlayerId();
        // True just for the first sign-in of this object; later ones rewrite the file but raise no
        // event. The event waits until the lock is released, since a handler may call
        // isSignedIn(), which takes it.
        changed = !m_signedIn;
        m_signedIn = true;
    }
    WriteState();
    if (changed) RaiseSafely(onSignedInChanged, true);
}

bool LocalGameService::isGuest() const {
    std::lock_guard lock(m_mutex);
    return m_guest;
}

void LocalGameService::SetGuest(bool guest) {
    {
        std::lock_guard lock(m_mutex);
        m_guest = guest;
    }
    WriteState();
}

bool LocalGameService::isSignedIn() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn;
}

std::string LocalGameService::playerId() const {
    std::lock_guard lock(m_mutex);
    // An id read from the state file is held back until the sign-in.
    return m_signedIn ? m_playerId : std::string();
}

void LocalGameService::SaveCloud() {
    m_tasks.Enqueue([this] {
        bool allowed = false;
        {
            std::lock_guard lock(m_mutex);
            // Decided when the task runs, so a SaveCloud() called right after SignIn() finds the
            // player signed in. When not allowed, onSaveComplete still comes, with false.
            allowed = m_signedIn && m_saveEnabled;
        }
        bool ok = false;
        if (allowed) {
            std::promise<bool> answer;
            // The callback must be called exactly once: without it the worker waits here for good,
            // and a second set_value would throw.
            m_cloudSave->SaveAsync(
                [&answer](const CloudResult& result) { answer.set_value(result.success); });
            ok = answer.get_future().get();
        }
        RaiseSafely(onSaveComplete, ok);
    });
}

void LocalGameService::LoadCloud() {
    m_tasks.Enqueue([this] { LoadNow(isSignedIn()); });
}

void LocalGameService::LoadNow(bool allowed) {
    bool ok = false;
    if (allowed) {
        // Taken before the request, so that comparing it with the data set afterwards shows what
        // the load brought. onNewCloudValues is raised before onLoadComplete, and not at all when
        // nothing differs.
        const CloudEntries before = m_cloudSave->dataSet()->Snapshot();
        std::promise<bool> answer;
        m_cloudSave->LoadAsync([&answer](const CloudResult& result) { answer.set_value(result.success); });
        ok = answer.get_future().get();
        if (ok) {
            std::vector<std::string> keys = ChangedKeys(before, m_cloudSave->dataSet()->Snapshot());
            if (!keys.empty()) RaiseSafely(onNewCloudValues, keys);
        }
    }
    RaiseSafely(onLoadComplete, ok);
}

}  // namespace services
