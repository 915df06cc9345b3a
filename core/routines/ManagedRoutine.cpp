#include "core/routines/ManagedRoutine.h"

namespace Zendra {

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
