#pragma once
// Cloud-backed values: one named piece of player data held at once as a live value in memory, as a
// cloud-side value of the game service's cloud data set, and as a local copy in the encrypted
// preference store under the same key.
//
// - `CloudValue<>` is the root with the class-level registry whose requests move every value at once
//   (ReqInitialize, ReqCommitCloud, ReqPullCloud, ReqPushLocal, ReqPullLocal); values answer in the
//   order they were made.
// - `CloudValue<T>` is the typed value with its deferred initialisation: a value made before
//   ReqInitialize gets its cloud side then, a value made after it at once.
// - `CloudValue<T, TCloud>` binds the value to one cloud-side value and to a local writer and reader.
//
// `value()` / `setValue()` are the live value alone; `SetValue()` also writes the local copy at once.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/cloud/CloudMergeRule.h"
#include "core/events/AliveToken.h"
#include "core/events/EventEx.h"
#include "core/storage/EncryptPrefs.h"
#include "services/CloudDataSet.h"

namespace Zendra::CloudStore {

template <class T = void, class TCloud = void>
class CloudValue;

template <>
class CloudValue<void, void> {
public:
    // Pending initialisations of the values made before ReqInitialize.
    static inline EventEx::Type<> onInitialized;
    static inline EventEx::Type<> onCommitCloud;
    static inline EventEx::Type<> onPullCloud;
    static inline EventEx::Type<> onPushLocal;
    static inline EventEx::Type<> onPullLocal;
    static inline EventEx::Type<> onCarryForward;

    static bool isInitialized() { return s_isInitialized; }

    // Once per run: marks the registry initialised and initialises every pending value in the order
    // they were made; later calls do nothing.
    static void ReqInitialize();
    // Every loaded value's live value into its cloud side (a value not loaded is skipped with a warning).
    static void ReqCommitCloud() { onCommitCloud.Call(); }
    // Every value's cloud side into its live value; each counts as loaded from then on.
    static void ReqPullCloud() {
        s_hasPulled = true;
        onPullCloud.Call();
    }
    // Every loaded value's live value into its local copy (a value not loaded is skipped with a warning).
    static void ReqPushLocal() { onPushLocal.Call(); }
    // Every value's local copy into its live value; each counts as loaded from then on.
    static void ReqPullLocal() {
        s_hasPulled = true;
        onPullLocal.Call();
    }
    // Every value's newest state into its cloud side, ahead of a cloud load (see CarryForward).
    static void ReqCarryForward() { onCarryForward.Call(); }

    // Back to the registry of a fresh run: not initialised, nothing pending (tests).
    static void ResetRegistry();

    virtual ~CloudValue();
    CloudValue(const CloudValue&) = delete;
    CloudValue& operator=(const CloudValue&) = delete;

    // From the first pull (cloud or local copy) to the end of the run.
    bool isLoaded() const { return m_bLoaded; }

    void SaveCloud();
    void LoadCloud();
    void SaveLocal();
    void LoadLocal();
    // The cloud side lags: it is written at a backup or a load, the local copy at every change, so what
    // was played since then is in the live value and the local copy alone, and a cloud load would put
    // the older cloud side over it. This writes the live value (loaded: also into the local copy) or the
    // stored local copy (not loaded yet) into the cloud side, stamped with the local copy's write time,
    // so that the load's merge keeps whichever copy was written last. A local copy written before the
    // cloud side's last write (a backup whose local save was lost, a backup from elsewhere) leaves the
    // cloud side as it was. A copy stored before write times were kept counts as written just after the
    // cloud side's last write. Nothing without a cloud side, or before the first load without a local
    // copy.
    void CarryForward();
    // Just after the value's cloud side is made. A value made after the player's data was pulled missed
    // that pull: it reads its local copy (or its default) and counts as loaded like the others, so its
    // own saves are not refused. Otherwise it carries its local copy forward for the load to come.
    void OnBound();

    virtual void CommitCloud() = 0;
    virtual void PullCloud() = 0;
    // Writes the local copy and, when its content changed (or it has no write time yet), its write time:
    // that of the cloud side when the two agree (the copy came from there), else the data set's now.
    virtual void PushLocal() = 0;
    virtual void PullLocal() = 0;
    // The value's key; "" until its cloud side exists.
    virtual std::string key() const = 0;

    // The entry of the local store beside the local copy of `key` that holds when that copy was last
    // changed, in UTC ticks of the data set's clock.
    static std::string LocalWriteTimeKey(const std::string& key);
    // When the local copy of `key` was last changed; none for a copy stored before write times were
    // kept (or none stored).
    static std::optional<std::int64_t> LocalWriteTime(const std::string& key);

protected:
    CloudValue();

    // The data set on which cloud-side values are made: the installed game service's.
    static std::shared_ptr<services::CloudDataSet> cloudDataSet();
    // After a PushLocal wrote `bytes` (the value in its cloud byte form) as the local copy of `name`,
    // which held something else before (`changed`): stamps the copy's write time as PushLocal says.
    static void NoteLocalWrite(const std::string& name, const std::string& bytes, bool changed);

    // True when the store still holds this value's last push of `bytes` as the local copy of `name`,
    // its write time with it: a push of the same bytes again would change nothing.
    bool StillPushed(const std::string& name, const std::string& bytes) const;
    // After a push of `bytes` as the local copy of `name` and its write time.
    void NotePushed(const std::string& name, std::string bytes);

    bool m_bLoaded = false;

private:
    // The bytes of the last push and the store's texts of the copy and of its write time just after it.
    struct Pushed {
        std::string bytes;
        std::string text;
        std::string timeText;
    };
    std::optional<Pushed> m_pushed;

    static inline bool s_isInitialized = false;
    // A pull request (cloud or local) has run in this run.
    static inline bool s_hasPulled = false;
};

template <class T>
class CloudValue<T, void> : public CloudValue<> {
public:
    ~CloudValue() override { onInitialized.Delete(m_pendingInitialize); }

    virtual T value() const = 0;
    // Replaces the live value only.
    virtual void setValue(const T& newValue) = 0;
    // Makes the cloud-side value. Runs before the local writer and reader are in place, so it uses
    // neither.
    virtual void Initialize(const std::string& key, CloudMergeRule type, const T& value, const T& defaultValue) = 0;

    // The live value becomes `newValue` and the local copy is written at once, loaded or not. An
    // observer of the change may destroy this value (its owner replaced): then nothing is written.
    void SetValue(const T& newValue) {
        const AliveToken::Watch watch(m_alive);
        setValue(newValue);
        if (watch.alive()) PushLocal();
    }

protected:
    CloudValue(std::string key, CloudMergeRule type, T newValue, T defaultValue)
        : m_initKey(std::move(key)), m_initType(type), m_initValue(std::move(newValue)),
          m_initDefault(std::move(defaultValue)) {}

    // Called by each concrete class at the end of its constructor, once the object is whole: a virtual
    // call from a base constructor would not reach Initialize. Initialises now when the registry is
    // initialised, otherwise queues the initialisation for ReqInitialize (a value destroyed before
    // then is dropped from the queue).
    void InitializeOrDefer() {
        if (isInitialized()) {
            RunInitialize();
            return;
        }
        m_pendingInitialize = EventEx::On<>([this] { RunInitialize(); });
        onInitialized.Add(m_pendingInitialize);
    }

private:
    void RunInitialize() {
        m_pendingInitialize = nullptr;
        Initialize(m_initKey, m_initType, m_initValue, m_initDefault);
        OnBound();
    }

    std::string m_initKey;
    CloudMergeRule m_initType;
    T m_initValue;
    T m_initDefault;
    EventEx::On<> m_pendingInitialize;
    AliveToken m_alive;
};

template <class T, class TCloud>
class CloudValue : public CloudValue<T> {
public:
    std::string key() const override { return m_cloudValue ? m_cloudValue->Key() : std::string(); }
    // The cloud side's default, or T's zero while there is no cloud side.
    T defaultValue() const { return m_cloudValue ? m_cloudValue->DefaultValue() : T{}; }

    void CommitCloud() override {
        if (m_cloudValue) m_cloudValue->setValue(this->value());
    }
    void PullCloud() override {
        if (m_cloudValue) this->setValue(m_cloudValue->Value());
    }
    void PushLocal() override {
        if (!m_cloudValue) return;
        const std::string& name = m_cloudValue->Key();
        const T live = this->value();
        std::string bytes = Codec::Encode(live);
        if (this->StillPushed(name, bytes)) return;
        const bool changed = !EncryptPrefs::HasKey(name) ||
                             Codec::Encode(m_localPuller.Call(name, m_cloudValue->DefaultValue())) != bytes;
        m_localPusher.Call(name, live);
        this->NoteLocalWrite(name, bytes, changed);
        this->NotePushed(name, std::move(bytes));
    }
    // The local copy's default is the cloud side's.
    void PullLocal() override {
        if (m_cloudValue) this->setValue(m_localPuller.Call(m_cloudValue->Key(), m_cloudValue->DefaultValue()));
    }

protected:
    CloudValue(std::string key, CloudMergeRule type, T newValue, T defaultValue,
               EventEx::On<std::string, T> localPusher, EventEx::Check<T, std::string, T> localPuller)
        : CloudValue<T>(std::move(key), type, std::move(newValue), std::move(defaultValue)) {
        m_localPusher.Set(std::move(localPusher));
        m_localPuller.Set(std::move(localPuller));
    }

    using Codec = typename TCloud::Codec;

    std::optional<TCloud> m_cloudValue;
    // Writes the local copy: (key, value).
    EventEx::Type<std::string, T> m_localPusher;
    // Reads the local copy: (key, default) gives the last handler's result, T's zero without one.
    EventEx::TypeCheck<T, std::string, T> m_localPuller;
};

}  // namespace Zendra::CloudStore
