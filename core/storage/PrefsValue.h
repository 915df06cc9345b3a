#pragma once
// The shared shape of the typed stored preferences (PrefsBool, PrefsInt, PrefsLong, PrefsFloat,
// PrefsDateTime): one named value in the encrypted preference store with a cached value and a change
// event. `Storage` says how the type reads, writes, compares and prints its value:
//   static T Read(const std::string& key, const T& fallback);
//   static void Write(const std::string& key, const T& value);
//   static bool Equal(const T& a, const T& b);
//   static int Compare(const T& a, const T& b);
//   static std::size_t Hash(const T& value);
//   static std::string ToString(const T& value);
// Owners keep these as members and use them in place; a copy has its own cache and listener list.
#include <string>
#include <utility>

#include "core/events/EventEx.h"

namespace Zendra {

template <class T, class Storage>
class PrefsValue {
public:
    PrefsValue(std::string newKey, T defaultValue)
        : m_szKey(std::move(newKey)), m_currentValue(std::move(defaultValue)) {}

    const std::string& key() const { return m_szKey; }

    // Reads the store every time; the cached value is only the fallback for a missing or unreadable
    // entry.
    T Value() {
        m_currentValue = Storage::Read(m_szKey, m_currentValue);
        m_bInitialized = true;
        return m_currentValue;
    }

    // Compares with the cached value once read (the store otherwise); when different, caches, writes
    // the store and calls the listeners with the new value. Each listener of this change gets this
    // change's value, also after an earlier one set the preference again.
    void setValue(const T& value) {
        const T old = m_bInitialized ? m_currentValue : Value();
        if (Storage::Equal(value, old)) return;
        const T changed = value;
        m_currentValue = changed;
        Storage::Write(m_szKey, changed);
        m_onChanged.Call(changed);
    }

    // Adds the listener (once only); with `bCallbackNow` calls it at once with the stored value.
    void Subscribe(const EventEx::On<T>& onChanged, bool bCallbackNow) {
        m_onChanged.Add(onChanged);
        if (!onChanged.isEmpty() && bCallbackNow) onChanged(Value());
    }

    void Unsubscribe(const EventEx::On<T>& onChanged) { m_onChanged.Delete(onChanged); }

    // The stored value read on a copy, so the member's cache and read mark stay as they were.
    operator T() const {
        PrefsValue copy = *this;
        return copy.Value();
    }

    // Every comparison, hash and text reads the store again.
    int CompareTo(const PrefsValue& other) {
        PrefsValue otherCopy = other;
        const T mine = Value();
        return Storage::Compare(mine, otherCopy.Value());
    }
    bool Equals(const PrefsValue& other) {
        PrefsValue otherCopy = other;
        const T mine = Value();
        return Storage::Equal(mine, otherCopy.Value());
    }
    std::size_t GetHashCode() { return Storage::Hash(Value()); }
    std::string ToString() { return Storage::ToString(Value()); }

private:
    std::string m_szKey;
    T m_currentValue;
    bool m_bInitialized = false;
    EventEx::Type<T> m_onChanged;
};

}  // namespace Zendra
