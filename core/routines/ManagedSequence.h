#pragma once
// The contract of SequenceHost as a plain object that runs its routine on a host component given at each
// call. It does not watch its host: when the host stops the routine on its own, it stays running until
// StopSequence; only a stop inside StartSequence itself (the first step disabled or destroyed the host)
// leaves it idle at once, since no handle is left for StopSequence.
#include <memory>

#include "core/events/EventEx.h"
#include "core/routines/ManagedRoutine.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zendra {

class ManagedSequence {
public:
    ManagedSequence();
    ~ManagedSequence();
    // Copies would share one running state.
    ManagedSequence(const ManagedSequence&) = delete;
    ManagedSequence& operator=(const ManagedSequence&) = delete;

    bool isRunning() const { return m_state->isRunning; }
    engine::RoutineHandle StartSequence(engine::Component* host, engine::Routine routine,
                                        EventEx::On<> onFinished = {});
    void StopSequence(engine::Component* host);

    // Zero or less ends in the first step; otherwise the first step always yields once.
    static engine::Routine CoWaitForSeconds(float seconds);

private:
    // Shared with the running wrapper, which may outlive this object.
    std::shared_ptr<SequenceState> m_state;
    EventEx::On<> m_onFinished;
};

}  // namespace Zendra
