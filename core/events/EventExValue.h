#pragma once
// Observed values: `EventEx::Value<T>`, a variable that runs its owner's updater and then its observers
// whenever it changes, and `EventEx::ValueThreadSafe<T>`, which takes writes from any thread into a
// separate cell and publishes them on the main thread from the owner's per-frame `Update`.
#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>

#include "core/events/AliveToken.h"
#include "core/events/EventEx.h"

namespace Zendra::EventEx {

template <class T>
class Value {
public:
    Value() = default;
    explicit Value(T initValue) : m_value(std::move(initValue)) {}

    T value() const { return m_value; }

    // A value that equals the current one changes nothing. Otherwise: store, run the updater, then the
    // observers, all with the value as it stands once the updater has returned. No guard against
    // re-entry: a set from a handler runs a complete nested change. A handler may destroy the value's
    // owner: the change then ends with that handler.
    void setValue(const T& newValue) {
        if (newValue == m_value) return;
        m_value = newValue;
        const AliveToken::Watch watch(m_alive);
        if (!CallWhileAlive(m_updater.Get(), watch)) return;
        const T current = m_value;
        CallWhileAlive(m_callback.Get(), watch, current);
    }

    // Replaces the whole updater list (empty: no updater); with `bUpdateNow` runs it at once.
    void SetUpdater(const On<>& newUpdater, bool bUpdateNow) {
        m_updater.Set(newUpdater);
        if (bUpdateNow) m_updater.Call();
    }
    void DelUpdater() { m_updater.DeleteAll(); }

    // Adds `callback` unless present; with `bCallbackNow` calls this callback alone with the current
    // value, also when it was already an observer.
    void AddObserver(const On<T>& callback, bool bCallbackNow) {
        if (callback.isEmpty()) return;
        m_callback.Add(callback);
        if (bCallbackNow) {
            const T current = m_value;
            callback(current);
        }
    }
    void DelObserver(const On<T>& callback) { m_callback.Delete(callback); }

private:
    // Calls the handlers of `list` in order, as its own call would, but stops once one destroyed this
    // value; false then. The caller's copy of the list keeps the running handler alive.
    template <class... A>
    static bool CallWhileAlive(const On<A...>& list, const AliveToken::Watch& watch, const A&... args) {
        if (list.isEmpty()) return true;
        for (const auto& handler : *list.handlers()) {
            handler(args...);
            if (!watch.alive()) return false;
        }
        return true;
    }

    T m_value{};
    Type<> m_updater;
    Type<T> m_callback;
    AliveToken m_alive;
};

namespace detail {

template <class T, bool = std::is_trivially_copyable_v<T>>
struct IsLockFreeAtomic : std::false_type {};
template <class T>
struct IsLockFreeAtomic<T, true> : std::bool_constant<std::atomic<T>::is_always_lock_free> {};

// The cell shared between threads: an atomic with release stores and acquire loads, or a mutex around
// a plain value for types the platform has no lock-free atomic for.
template <class T, bool = IsLockFreeAtomic<T>::value>
class ThreadCell {
public:
    explicit ThreadCell(const T& value) : m_cell(value) {}
    T Load() const { return m_cell.load(std::memory_order_acquire); }
    void Store(const T& value) { m_cell.store(value, std::memory_order_release); }

private:
    std::atomic<T> m_cell;
};

template <class T>
class ThreadCell<T, false> {
public:
    explicit ThreadCell(const T& value) : m_cell(value) {}
    T Load() const {
        std::lock_guard lock(m_mutex);
        return m_cell;
    }
    void Store(const T& value) {
        std::lock_guard lock(m_mutex);
        m_cell = value;
    }

private:
    mutable std::mutex m_mutex;
    T m_cell;
};

}  // namespace detail

template <class T>
class ValueThreadSafe {
public:
    ValueThreadSafe() : ValueThreadSafe(T{}) {}
    explicit ValueThreadSafe(const T& initValue) : m_valueThread(initValue), m_value(initValue) {}
    ValueThreadSafe(const ValueThreadSafe&) = delete;
    ValueThreadSafe& operator=(const ValueThreadSafe&) = delete;

    // Any thread: the latest write, published or not.
    T value() const { return m_valueThread.Load(); }
    // Any thread: stores into the thread-side cell; nobody is notified until the next `Update`.
    void setValue(const T& newValue) { m_valueThread.Store(newValue); }

    // Main thread only from here on.
    T valueSync() const { return m_value.value(); }
    void SetUpdater(const On<>& newUpdater, bool bUpdateNow) { m_value.SetUpdater(newUpdater, bUpdateNow); }
    void DelUpdater() { m_value.DelUpdater(); }
    void AddObserver(const On<T>& callback, bool bCallbackNow) {
        m_value.AddObserver(callback, bCallbackNow);
    }
    void DelObserver(const On<T>& callback) { m_value.DelObserver(callback); }
    // Publishes the thread-side cell: a change procedure when it differs from the published value.
    void Update() { m_value.setValue(m_valueThread.Load()); }

private:
    detail::ThreadCell<T> m_valueThread;
    Value<T> m_value;
};

}  // namespace Zendra::EventEx
