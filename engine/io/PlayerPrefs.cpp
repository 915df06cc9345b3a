#include "engine/io/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PrefsFile.h"
#include "engine/io/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Store {
    std::mutex mutex;
    PrefsFile::Entries entries;
    bool loaded = false;
    bool dirty = false;  // changed since the last load or save
    std::string folder;  // the folder the entries belong to

    // Set while the file of `folder` could not be read: the file is kept, read again at the next use, and
    // no save may replace it. What is changed meanwhile is kept apart, to go over the file's values once
    // it reads (none: the key was deleted).
    bool readFailed = false;
    std::map<std::string, std::optional<PrefsFile::Value>, std::less<>> pending;
    bool pendingDeleteAll = false;

    // Strings made when they are needed (SetStringSource), each with the number of its setting, so that
    // one made while a later source was set is not taken.
    struct Source {
        std::function<std::string()> produce;
        std::uint64_t number = 0;
    };
    std::map<std::string, Source, std::less<>> sources;
    std::uint64_t sourceCount = 0;

    void Put(const std::string& key, std::optional<PrefsFile::Value> value) {
        sources.erase(key);
        if (value)
            entries.insert_or_assign(key, *value);
        else if (entries.erase(key) == 0 && !readFailed)
            return;
        if (readFailed) pending.insert_or_assign(key, std::move(value));
        dirty = true;
    }
    void DeleteAll() {
        entries.clear();
        sources.clear();
        if (readFailed) {
            pending.clear();
            pendingDeleteAll = true;
        }
        dirty = true;
    }
    // The changes kept apart go over `entries`.
    void ApplyPending() {
        if (pendingDeleteAll) entries.clear();
        for (auto& [key, value] : pending) {
            if (value)
                entries.insert_or_assign(key, *value);
            else
                entries.erase(key);
        }
    }
};

Store& TheStore() {
    static Store s_store;
    return s_store;
}

// Holds the store's lock for one operation, with the entries of the current persistent-data folder loaded.
// Log lines are written once the lock is released, so a log sink may use the store.
class Access {
public:
    // `reload`: read the file again even when it is already loaded, dropping every change.
    explicit Access(bool reload = false)
        : m_folder(Application::persistentDataPath()), m_store(TheStore()), m_lock(m_store.mutex) {
        const bool retry = !reload && m_store.readFailed && m_store.folder == m_folder;
        if (reload || !m_store.loaded || m_store.folder != m_folder) Load(retry);
    }
    ~Access() {
        m_lock.unlock();
        for (auto& [level, text] : m_logs) Log::Write(level, text);
    }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    Store& store() { return m_store; }
    const std::string& folder() const { return m_folder; }
    void Report(LogLevel level, std::string text) { m_logs.emplace_back(level, std::move(text)); }

private:
    // `retry`: the last read of this folder's file failed; the changes made since are kept.
    void Load(bool retry) {
        if (!retry) {
            m_store.pending.clear();
            m_store.pendingDeleteAll = false;
        }
        m_store.entries.clear();
        if (!retry) m_store.sources.clear();
        m_store.folder = m_folder;

        const fs::path file = fs::path(m_folder) / PlayerPrefs::FILE_NAME;
        std::vector<std::uint8_t> bytes;
        std::string error;
        switch (RegularFile::ReadAll(file, bytes, error)) {
            case RegularFile::Status::Missing:
                break;
            case RegularFile::Status::Read:
                if (auto entries = PrefsFile::Decode(bytes, error))
                    m_store.entries = std::move(*entries);
                else
                    SetAside(file, error);
                break;
            default:
                // Too many open files, an I/O error, no permission, a folder in its place: the values may
                // still be in the file.
                if (!retry)
                    Report(LogLevel::Error, "PlayerPrefs: cannot read '" + file.string() + "': " + error +
                                                "; the file is kept, read again at the next use, and not "
                                                "saved over until then");
                m_store.readFailed = true;
                m_store.loaded = false;
                m_store.ApplyPending();
                m_store.dirty = m_store.pendingDeleteAll || !m_store.pending.empty();
                return;
        }
        if (retry) Report(LogLevel::Info, "PlayerPrefs: '" + file.string() + "' read on a later try");
        m_store.ApplyPending();
        m_store.dirty = m_store.pendingDeleteAll || !m_store.pending.empty();
        m_store.readFailed = false;
        m_store.pending.clear();
        m_store.pendingDeleteAll = false;
        m_store.loaded = true;
    }

    // Kept aside rather than deleted, so the damaged data can still be looked at; a damaged file set aside
    // earlier is kept too.
    void SetAside(const fs::path& file, const std::string& damage) {
        const fs::path aside = RegularFile::FreeName(fs::path(m_folder) / PlayerPrefs::DAMAGED_FILE_NAME);
        std::error_code ec;
        if (aside.empty())
            ec = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(file, aside, ec);
        if (ec)
            Report(LogLevel::Error, "PlayerPrefs: '" + file.string() + "' is damaged (" + damage +
                                        ") and could not be set aside: " + ec.message() + "; starting empty");
        else
            Report(LogLevel::Error, "PlayerPrefs: '" + file.string() + "' is damaged (" + damage +
                                        "); set aside as '" + aside.string() + "', starting empty");
    }

    std::string m_folder;
    Store& m_store;
    std::unique_lock<std::mutex> m_lock;
    std::vector<std::pair<LogLevel, std::string>> m_logs;
};

// Makes the strings whose sources are set (only that of `key` when one is given) and puts them in the
// store. The sources run with the lock released; a key set again meanwhile keeps its later value.
void ProduceSources(const std::string* key = nullptr) {
    std::vector<std::pair<std::string, Store::Source>> due;
    {
        Access access;
        auto& sources = access.store().sources;
        if (key) {
            auto found = sources.find(*key);
            if (found == sources.end()) return;
            due.emplace_back(found->first, found->second);
        } else {
            due.assign(sources.begin(), sources.end());
        }
    }
    if (due.empty()) return;
    std::vector<std::string> made;
    made.reserve(due.size());
    for (auto& [name, source] : due) made.push_back(source.produce());
    Access access;
    auto& sources = access.store().sources;
    for (std::size_t i = 0; i < due.size(); ++i) {
        auto found = sources.find(due[i].first);
        if (found == sources.end() || found->second.number != due[i].second.number) continue;
        access.store().Put(due[i].first, std::move(made[i]));
    }
}

template <class T>
T Find(Store& store, const std::string& key, T defaultValue) {
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    {
        Access access;
        if (!access.store().sources.contains(key)) return Find(access.store(), key, std::move(defaultValue));
    }
    ProduceSources(&key);
    Access access;
    return Find(access.store(), key, std::move(defaultValue));
}

void Set(const std::string& key, PrefsFile::Value value) {
    Access access;
    access.store().Put(key, std::move(value));
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<std::int32_t>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, static_cast<std::int32_t>(value));
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PlayerPrefs::SetStringSource(const std::string& key, std::function<std::string()> produce) {
    Access access;
    Store& store = access.store();
    store.sources.insert_or_assign(key, Store::Source{std::move(produce), ++store.sourceCount});
    store.dirty = true;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Access access;
    return access.store().entries.contains(key) || access.store().sources.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Access access;
    access.store().Put(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    Access access;
    access.store().DeleteAll();
}

bool PlayerPrefs::Save() {
    ProduceSources();
    Access access;
    if (access.store().readFailed) {
        access.Report(LogLevel::Error, "PlayerPrefs: not saved: '" +
                                           (fs::path(access.folder()) / FILE_NAME).string() +
                                           "' could not be read, and a save would replace the values in it");
        return false;
    }
    // Nothing changed: the file already holds this state.
    if (!access.store().dirty) return true;
    auto bytes = PrefsFile::Encode(access.store().entries);
    if (!bytes) {
        access.Report(LogLevel::Error, "PlayerPrefs: cannot save: a key or value is too long");
        return false;
    }
    std::string error;
    std::error_code ec;
    fs::create_directories(access.folder(), ec);
    if (!AtomicFile::Replace(fs::path(access.folder()) / FILE_NAME, *bytes, error)) {
        access.Report(LogLevel::Error, "PlayerPrefs: cannot save: " + error);
        return false;
    }
    access.store().dirty = false;
    return true;
}

void PlayerPrefs::Reload() {
    Access access(true);
}

}  // namespace engine
