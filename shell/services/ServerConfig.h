#pragma once
// Typed, defaulted access to remote configuration: registers the defaults, fetches and activates the
// remote values (one fetch start per 5 seconds of real time), hands each fetch's completion from the
// service's worker thread to the main thread, reads values as text, numbers or JSON records, checks
// the application's version against the required one, and keeps the server notice board.
//
// Everything is class-level; the scene holds one instance, whose per-frame step delivers the fetch
// completions (without it none is delivered).
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "core/log/DebugEmpty.h"
#include "core/log/TypeNames.h"
#include "core/storage/PrefsDateTime.h"
#include "engine/Component.h"
#include "engine/text/JsonRecord.h"
#include "services/IRemoteConfig.h"
#include "shell/services/ServerNoticeData.h"

namespace Zendra {

class ServerConfig : public engine::Component {
public:
    static constexpr const char* KEY_NOTICE_ID_PREFIX = "NOTICE_ID_";
    static constexpr const char* KEY_NOTICE_ID_LIST = "NOTICE_ID_LIST";

    // True once the first fetch after Initialize has completed, successfully or not; never false again.
    static inline EventEx::Value<bool> isInitialized{false};
    // Raised by CheckClientVersion when the application is older than the required version.
    static inline EventEx::Type<> onInvalidClientVersion;
    // Raised with the notice list after a rebuild, or with none after a failed fetch.
    static inline EventEx::Type<const std::vector<ServerNoticeData>*> onServerNoticeList;

    static constexpr float MIN_FETCH_INTERVAL = 5.0f;
    static constexpr const char* VALID_CLIENT_VERSION = "VALID_CLIENT_VERSION";
    static constexpr char CLIENT_VERSION_DELIMETER = '.';
    static constexpr char DELIMETER_NOTICE_ID_LIST = ',';
    static constexpr const char* PREFS_KEY_NOTICE = "PREFS_KEY_NOTICE";

    // Scene data: run CheckClientVersion after a successful initial fetch.
    bool m_bAutoClientVersionCheck = false;

    // Registers the defaults and starts the first fetch; nothing (but a log line) while the service is
    // not ready.
    static void Initialize(const services::ConfigDefaults& defaultConfigs);
    // Starts a fetch unless one started less than MIN_FETCH_INTERVAL seconds of real time ago (or the
    // service is not ready); true when started. `onFinished` later runs on the main thread with true
    // when the fetch succeeded; a refused fetch never calls it.
    static bool FetchAsync(const EventEx::On<bool>& onFinished);
    static void OnInitialized(bool bSuccess);
    static void OnInitializedSuccess();

    // Each gives the caller's default before initialisation and when the value cannot be read.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    // A finite number; "inf", "nan" and the like give the default.
    static double GetDouble(const std::string& key, double defaultValue);
    // The low 32 bits of GetLong's result.
    static int GetInt(const std::string& key, int defaultValue);
    // GetDouble's number when a float holds it, else the default.
    static float GetFloat(const std::string& key, float defaultValue);
    // The key's text read as the JSON of a record (members by name; see engine/text/JsonRecord.h).
    template <class T>
    static std::optional<T> GetValue(const std::string& key);
    template <class T>
    static T GetValue(const std::string& key, const T& defaultValue) {
        std::optional<T> value = GetValue<T>(key);
        return value ? std::move(*value) : defaultValue;
    }
    // The same after deciphering the key's text (Base64 of vector and ciphertext, the application key).
    template <class T>
    static std::optional<T> GetEncryptedValue(const std::string& key);
    template <class T>
    static T GetEncryptedValue(const std::string& key, const T& defaultValue) {
        std::optional<T> value = GetEncryptedValue<T>(key);
        return value ? std::move(*value) : defaultValue;
    }

    // True when the application's version is at least the remote "VALID_CLIENT_VERSION" (or none is
    // set); otherwise raises onInvalidClientVersion.
    static bool CheckClientVersion();
    // The comparison: components from the left as 32-bit integers (not a number: 0); the first
    // differing pair decides; when either runs out the version is valid.
    static bool IsValidClientVersion(std::string_view required, std::string_view version);

    // The notice board.
    static void RefreshNoticeBoard();
    static void OnConfigFetched(bool bSuccess);
    // The ids of "NOTICE_ID_LIST", empty entries dropped; none when the list is empty.
    static std::optional<std::vector<std::string>> FetchNoticeIDs();
    static std::optional<ServerNoticeData> FetchtNoticeData(std::int64_t argID);
    static const std::vector<ServerNoticeData>& notices() { return s_lstNotices; }
    static engine::DateTime noticeCheckTime() { return s_dateNoticeCheck.Value(); }
    // The next notice not seen yet; handing one out confirms the one handed out before.
    static std::optional<ServerNoticeData> PopNextNotice();
    // Marks the notice (and every earlier non-repeating one) as seen; nothing for none.
    static void ConfirmNotice(const ServerNoticeData* n);
    static void ConfirmNotice(const std::optional<ServerNoticeData>& n) { ConfirmNotice(n ? &*n : nullptr); }

    // Back to the state of a new process (tests).
    static void ResetState();

protected:
    void Start() override;
    void Update() override;

private:
    // The key's text for GetValue (deciphered when `encrypted`); none before initialisation or on a
    // failure, which is logged.
    static std::optional<std::string> ReadRecordText(const std::string& key, bool encrypted);
    static void LogReadFailure(const std::string& key, const std::string& failure);
    static void LogRecord(const std::string& typeName, const std::string& key, const std::string& text);
    template <class T>
    static std::optional<T> ReadRecord(const std::string& key, bool encrypted);

    // The fetch completions on their way from the service's worker thread to the main thread.
    struct CallbackQueue {
        std::mutex mutex;
        std::deque<EventEx::On<>> callbacks;
    };
    // Never destroyed: the workers end in the process's shutdown order (services::ProcessShutdown), and
    // one that ends later still (an exit without that order) must not hand its completion to a queue
    // that the statics' destruction took.
    static CallbackQueue& Queue();
    static void Enqueue(EventEx::On<> callback);

    static inline float s_fNextFetchAvailableTime = 0;
    static inline bool s_bAutoClientVersionCheck = false;

    static inline std::vector<ServerNoticeData> s_lstNotices;
    static inline bool s_bInitializedNotice = false;
    static inline PrefsDateTime s_dateNoticeCheck{PREFS_KEY_NOTICE, engine::DateTime::MinValue()};
    static inline int s_iNoticeCheckedIndex = -1;
};

template <class T>
std::optional<T> ServerConfig::ReadRecord(const std::string& key, bool encrypted) {
    const std::optional<std::string> text = ReadRecordText(key, encrypted);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<T> record = engine::JsonRecord::FromJson<T>(*text, &error);
    if (!record) {
        LogReadFailure(key, error);
        return std::nullopt;
    }
    LogRecord(FullTypeName<T>(), key, *text);
    return record;
}

template <class T>
std::optional<T> ServerConfig::GetValue(const std::string& key) {
    return ReadRecord<T>(key, false);
}

template <class T>
std::optional<T> ServerConfig::GetEncryptedValue(const std::string& key) {
    return ReadRecord<T>(key, true);
}

}  // namespace Zendra
