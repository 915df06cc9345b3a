#include "core/routines/SequenceHost.h"

#include "core/log/DebugEmpty.h"
#include "engine/Time.h"

namespace Zendra {

engine::RoutineHandle SequenceHost::StartCo(engine::Routine routine, EventEx::On<> onFinished) {
    SequenceState& state = *m_state;
    if (state.isRunning) {
        Debug::LogErrorFormat("{1} is still running. failed StartSequence( {2} )", name(), state.routine.ToString(),
                              routine.ToString());
        return {};
    }
    const int generation = ++state.generation;
    engine::RoutineHandle handle = StartCoroutine(ManagedRoutine(m_state, std::move(routine), onFinished, generation));
    // Ended in its first step: none, also when its finish callback has already started the next routine
    // (whose handle is not this start's answer).
    if (!state.isRunning || generation != state.generation) return {};
    state.routine = handle;
    m_onFinished.Set(onFinished);
    return handle;
}

void SequenceHost::StopCo(bool bFinished) {
    if (!m_state->routine) return;
    Idle();
    if (bFinished && !m_onFinished.isEmpty()) {
        // Taken out before the call, so a callback that starts the next routine keeps that one's callback.
        EventEx::Type<> finished = m_onFinished;
        m_onFinished.DeleteAll();
        finished.Call();
    }
}

void SequenceHost::OnDisable() {
    if (m_state->routine) Idle();
}

void SequenceHost::Idle() {
    StopCoroutine(m_state->routine);
    m_state->isRunning = false;
    m_state->routine = {};
}

engine::Routine SequenceHost::CoWaitForSeconds(float seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (end > engine::Time::timeAsDouble()) co_yield nullptr;
}

engine::Routine SequenceHost::CoWaitForUnscaledSeconds(float seconds) {
    const double end = engine::Time::unscaledTimeAsDouble() + seconds;
    while (end > engine::Time::unscaledTimeAsDouble()) co_yield nullptr;
}

}  // namespace Zendra
