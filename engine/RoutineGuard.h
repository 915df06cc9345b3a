#pragma once
// What a routine's life hangs on: an object that has to live, and optionally a condition on that object
// (a board still playing the hand the routine was started for). A routine that keeps itself to a guard
// (`co_await KeepWhile(guard)`) is ended, with what it awaits, at the first resumption where it fails.
#include <memory>

#include "engine/Object.h"

namespace engine {

class RoutineGuard {
public:
    // Always holds.
    RoutineGuard() = default;
    // Holds while `owner` lives; never when `owner` is null.
    explicit RoutineGuard(const Object* owner) : m_watching(true) {
        if (owner) m_life = owner->life();
    }
    // Holds while `owner` lives and `(owner->*Holds)(value)` answers true.
    template <auto Holds, class T>
    static RoutineGuard While(const T* owner, int value) {
        RoutineGuard guard(owner);
        guard.m_holds = [](const Object* object, int v) {
            return (static_cast<const T*>(object)->*Holds)(v);
        };
        guard.m_value = value;
        return guard;
    }

    bool Holds() const {
        if (!m_watching) return true;
        if (!IsAlive(m_life)) return false;
        return !m_holds || m_holds(m_life->object, m_value);
    }

private:
    std::shared_ptr<ObjectLife> m_life;
    bool (*m_holds)(const Object*, int) = nullptr;
    int m_value = 0;
    bool m_watching = false;
};

}  // namespace engine
