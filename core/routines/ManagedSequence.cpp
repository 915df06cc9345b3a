#include "core/routines/ManagedSequence.h"

#include "core/log/DebugEmpty.h"
#include "engine/Time.h"

namespace Zendra {

ManagedSequence::ManagedSequence() : m_state(std::make_shared<SequenceState>()) {}

ManagedSequence::~ManagedSequence() {
    m_state->runnerGone = true;
}

engine::RoutineHandle ManagedSequence::StartSequence(engine::Component* host, engine::Routine routine,
                                                     EventEx::On<> onFinished) {
    if (!host || !engine::IsAlive(host->life())) return {};
    // Held here: the first step may destroy this object's owner, and then nothing of it may be touched.
    std::shared_ptr<SequenceState> state = m_state;
    if (state->isRunning) {
        Debug::LogErrorFormat("{0}.{1} is still running. failed StartSequence( {2} )", host->name(),
                              state->routine.ToString(), routine.ToString());
        return {};
    }
    const int generation = ++state->generation;
    engine::RoutineHandle handle =
        host->StartCoroutine(ManagedRoutine(state, std::move(routine), onFinished, generation));
    if (!KeepStarted(*state, generation, handle)) return {};
    // Gone with its owner: the wrapper runs on and calls its own copy of the callback at its end.
    if (!state->runnerGone) m_onFinished = std::move(onFinished);
    return handle;
}

void ManagedSequence::StopSequence(engine::Component* host) {
    if (!host || !engine::IsAlive(host->life())) return;
    SequenceState& state = *m_state;
    if (!state.routine) return;
    host->StopCoroutine(state.routine);
    state.isRunning = false;
    state.routine = {};
    if (!m_onFinished.isEmpty()) {
        EventEx::On<> finished = std::move(m_onFinished);
        m_onFinished = nullptr;
        finished();
    }
}

engine::Routine ManagedSequence::CoWaitForSeconds(float seconds) {
    if (seconds <= 0) co_return;
    const double end = engine::Time::timeAsDouble() + seconds;
    co_yield nullptr;
    while (engine::Time::timeAsDouble() < end) co_yield nullptr;
}

}  // namespace Zendra
