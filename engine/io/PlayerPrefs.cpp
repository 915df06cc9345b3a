#include "engine/io/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PrefsFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Store {
    std::mutex mutex;
    PrefsFile::Entries entries;
    bool loaded = false;
    bool dirty = false;  // changed since the last load or save
    std::string folder;  // the folder the entries belong to
};

Store& TheStore() {
    static Store s_store;
    return s_store;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return ReadResult::Read;
}

// Holds the store's lock for one operation, with the entries of the current persistent-data folder loaded.
// Log lines are written once the lock is released, so a log sink may use the store.
class Access {
public:
    // `reload`: read the file again even when it is already loaded.
    explicit Access(bool reload = false)
        : m_folder(Application::persistentDataPath()), m_store(TheStore()), m_lock(m_store.mutex) {
        if (reload || !m_store.loaded || m_store.folder != m_folder) Load();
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
    void Load() {
        m_store.entries.clear();
        m_store.loaded = true;
        m_store.dirty = false;
        m_store.folder = m_folder;

        const fs::path file = fs::path(m_folder) / PlayerPrefs::FILE_NAME;
        std::vector<std::uint8_t> bytes;
        std::string error;
        switch (ReadWholeFile(file.string(), bytes, error)) {
            case ReadResult::Missing:
                return;
            case ReadResult::Failed:
                Report(LogLevel::Error, "PlayerPrefs: cannot read '" + file.string() + "': " + error);
                return;
            case ReadResult::Read:
                break;
        }
        if (auto entries = PrefsFile::Decode(bytes, error)) {
            m_store.entries = std::move(*entries);
            return;
        }
        // Kept aside rather than deleted, so the damaged data can still be looked at.
        const fs::path aside = fs::path(m_folder) / PlayerPrefs::DAMAGED_FILE_NAME;
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec)
            Report(LogLevel::Error, "PlayerPrefs: '" + file.string() + "' is damaged (" + error +
                                        ") and could not be set aside: " + ec.message() + "; starting empty");
        else
            Report(LogLevel::Error, "PlayerPrefs: '" + file.string() + "' is damaged (" + error +
                                        "); set aside as '" + aside.string() + "', starting empty");
    }

    std::string m_folder;
    Store& m_store;
    std::unique_lock<std::mutex> m_lock;
    std::vector<std::pair<LogLevel, std::string>> m_logs;
};

template <class T>
T Get(const std::string& key, T defaultValue) {
    Access access;
    auto& entries = access.store().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, PrefsFile::Value value) {
    Access access;
    access.store().entries.insert_or_assign(key, std::move(value));
    access.store().dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<std::int32_t>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, static_cast<std::int32_t>(value)); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    Access access;
    return access.store().entries.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Access access;
    if (access.store().entries.erase(key) > 0) access.store().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Access access;
    access.store().entries.clear();
    access.store().dirty = true;
}

bool PlayerPrefs::Save() {
    Access access;
    // Nothing changed: the file already holds this state, and a store that could not read its file must
    // not overwrite it with an empty one.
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

void PlayerPrefs::Reload() { Access access(true); }

}  // namespace engine
