#pragma once
// The wrapper routine of the sequence runners: steps the inner routine once per frame, ignoring what it
// yields, and runs the finish callback at its natural end.
#include <memory>

#include "core/events/EventEx.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

namespace Zendra {

// What a runner and its running wrapper share; the wrapper may outlive the runner.
struct SequenceState {
    engine::RoutineHandle routine;
    bool isRunning = false;
    int generation = 0;       // which start the running wrapper belongs to
    bool runnerGone = false;  // a plain runner was destroyed (a host component's end stops its wrapper)
};

// Settles a start once the scheduler has run the wrapper's first step: true when that start goes on,
// `handle` now held as the running routine. A wrapper that the engine stopped inside that step (its host
// disabled, deactivated or destroyed) leaves the runner idle, so that it takes a new start.
bool KeepStarted(SequenceState& state, int generation, engine::RoutineHandle handle);

// A wrapper that finds itself stopped or replaced after a step ends quietly. When the inner routine fails,
// the runner goes back to idle without the callback and the failure goes on to the scheduler.
engine::Routine ManagedRoutine(std::shared_ptr<SequenceState> state, engine::Routine routine,
                               EventEx::On<> onFinished, int generation);

}  // namespace Zendra
