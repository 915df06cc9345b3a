#pragma once
// The observer list under every observable value: observers are called with the observable itself (T is
// the concrete class), duplicates (same target and method) are refused, and an observer that throws or
// whose engine object was destroyed is dropped with a warning at the notification that finds it. An
// observer may destroy the observable itself: the walk then stops with it.
#include <cstddef>
#include <exception>
#include <string>

#include "core/events/AliveToken.h"
#include "core/events/EventEx.h"
#include "core/log/DebugEmpty.h"

namespace Zendra {

template <class T>
class Observable {
public:
    using Callback = EventEx::On<T&>;

    // Registers `callbackFunc`; with `callbackNow` calls it once first and registers it only when that
    // call succeeds.
    void AddObserver(const Callback& callbackFunc, bool callbackNow) {
        if (callbackFunc.isEmpty()) return;
        const auto& last = callbackFunc.handlers()->back();
        if (EventEx::isAlreadyAdded(arrayCallbacks, callbackFunc)) {
            DebugEmpty::LogWarningFormat(
                "AddObserver is Failed!! already added. Target = '{0}', Method = '{1}'", TargetText(last),
                last.MethodText());
            return;
        }
        if (callbackNow) {
            const AliveToken::Watch watch(m_alive);
            const bool called = TryCallback(callbackFunc, watch);
            if (!watch.alive()) return;
            if (!called) {
                DebugEmpty::LogWarningFormat("Failed add to observer list. Target = '{0}', Method = '{1}'",
                                             TargetText(last), last.MethodText());
                return;
            }
        }
        EventEx::Combine(onChanged, callbackFunc);
        arrayCallbacks = onChanged.handlers();
    }

    void DelObserver(const Callback& callbackFunc) {
        if (callbackFunc.isEmpty()) return;
        const auto before = onChanged.handlers();
        EventEx::Remove(onChanged, callbackFunc);
        // Only a real removal rebuilds the array: a walk in progress must not see it change otherwise.
        if (onChanged.handlers() != before) arrayCallbacks = onChanged.handlers();
    }

    // Calls every observer with this object, in order of registration. The array is read afresh before
    // each step, so observers added during the walk are reached and removals shift it. False when an
    // observer destroyed this object: the walk stopped there and the caller must not touch it either.
    bool OnChanged() {
        if (!arrayCallbacks) return true;
        const AliveToken::Watch watch(m_alive);
        bool removed = false;
        for (std::size_t i = 0;; ++i) {
            // The local reference keeps the entry alive even if its observer replaces the array or
            // destroys this object.
            const auto array = arrayCallbacks;
            if (!array || i >= array->size()) break;
            const auto& entry = (*array)[i];
            const bool called = TryHandler(entry);
            if (!watch.alive()) return false;
            if (!called) {
                EventEx::Remove(onChanged, Callback(entry));
                DebugEmpty::LogWarningFormat("Removed from observer list. Target = '{0}', Method = '{1}'",
                                             TargetText(entry), entry.MethodText());
                removed = true;
            }
        }
        if (removed) arrayCallbacks = onChanged.handlers();
        return true;
    }

protected:
    Observable() = default;
    ~Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

private:
    using HandlerType = typename Callback::HandlerType;

    static std::string TargetText(const HandlerType& handler) {
        return handler.hasTarget() ? handler.TargetText() : std::string("null");
    }

    // One guarded call of a whole list: false when empty, when a target was destroyed or when it threw.
    // The list's handlers run one by one so that none runs once an earlier one destroyed this object.
    bool TryCallback(const Callback& callback, const AliveToken::Watch& watch) {
        if (callback.isEmpty()) return false;
        for (const auto& handler : *callback.handlers())
            if (handler.isTargetDestroyed()) return false;
        return Guarded([&] {
            for (const auto& handler : *callback.handlers()) {
                handler(static_cast<T&>(*this));
                if (!watch.alive()) return;
            }
        });
    }

    bool TryHandler(const HandlerType& handler) {
        if (!handler || handler.isTargetDestroyed()) return false;
        return Guarded([&] { handler(static_cast<T&>(*this)); });
    }

    template <class F>
    static bool Guarded(F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            DebugEmpty::LogError(DebugEmpty::ExceptionText(e));
        } catch (...) {
            DebugEmpty::LogError("unknown exception");
        }
        return false;
    }

    Callback onChanged;
    // The handlers of `onChanged` as the walk sees them; shared with the list value, so rebuilding it
    // costs no copy.
    typename Callback::Handlers arrayCallbacks;
    AliveToken m_alive;
};

}  // namespace Zendra
