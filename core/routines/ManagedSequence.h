#pragma once
// The contract of SequenceHost as a plain object that runs its routine on a host component given at each
// call. It does not watch its host: when the host stops the routine on its own, it stays running until
// StopSequence.
#include <memory>

#include "core/events/EventEx.h"
#include "core/routines/ManagedRoutine.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zendra {

class ManagedSequence {
public:
    ManagedSequence();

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
