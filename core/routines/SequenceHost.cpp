#include "core/routines/SequenceHost.h"

#include "core/log/DebugEmpty.h"
#include "engine/Time.h"

namespace Zendra {

engine::RoutineHandle SequenceHost::StartCo(engine::Routine routine, EventEx::On<> onFinished) {
    // Held here: the first step may destroy this host, and then nothing of it may be touched.
    std::shared_ptr<SequenceState> state = m_state;
    if (state->isRunning) {
        Debug::LogErrorFormat("{1} is still running. failed StartSequence( {2} )", name(),
                              state->routine.ToString(), routine.ToString());
        return {};
    }
    const int generation = ++state->generation;
    engine::RoutineHandle handle =
        StartCoroutine(ManagedRoutine(state, std::move(routine), onFinished, generation));
    // A host destroyed in that step stopped its wrapper, so it is never kept.
    if (!KeepStarted(*state, generation, handle)) return {};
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
    // Also inside the first step, before StartCo holds the handle.
    if (m_state->routine || m_state->isRunning) Idle();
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
