#include "core/routines/ManagedRoutine.h"

namespace Zendra {

bool KeepStarted(SequenceState& state, int generation, engine::RoutineHandle handle) {
    // Ended in its first step: none, also when its finish callback has already started the next routine
    // (whose handle is not this start's answer).
    if (!state.isRunning || generation != state.generation) return false;
    if (!handle) {
        state.isRunning = false;
        state.routine = {};
        return false;
    }
    state.routine = handle;
    return true;
}

engine::Routine ManagedRoutine(std::shared_ptr<SequenceState> state, engine::Routine routine,
                               EventEx::On<> onFinished, int generation) {
    state->isRunning = true;
    for (;;) {
        bool more = false;
        try {
            more = routine.MoveNext();
        } catch (...) {
            if (generation == state->generation) {
                state->isRunning = false;
                state->routine = {};
            }
            throw;
        }
        if (generation != state->generation || !state->isRunning) co_return;
        if (!more) break;
        co_yield nullptr;
    }
    state->isRunning = false;
    state->routine = {};
    if (!onFinished.isEmpty()) onFinished();
}

}  // namespace Zendra
