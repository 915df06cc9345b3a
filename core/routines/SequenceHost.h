#pragma once
// Runs at most one routine at a time on itself, with a finish callback, stepping it exactly once per frame
// and ignoring what it yields, so every wait inside polls the clock itself.
#include <memory>

#include "core/events/EventEx.h"
#include "core/routines/ManagedRoutine.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zendra {

class SequenceHost : public engine::Component {
public:
    bool isRunning() const { return m_state->isRunning; }

    // Starts `routine`; none when refused (one is still running) or when it ended in its first step, in
    // which case `onFinished` has already run. A first step that disables, deactivates or destroys the
    // host also gives none, without the callback, and leaves the host idle.
    engine::RoutineHandle StartCo(engine::Routine routine, EventEx::On<> onFinished = {});
    // Stops the running routine; with `bFinished` its finish callback runs.
    void StopCo(bool bFinished);

    // Routines that end once `seconds` of game time (or unscaled time) have passed.
    static engine::Routine CoWaitForSeconds(float seconds);
    static engine::Routine CoWaitForUnscaledSeconds(float seconds);

protected:
    void OnDisable() override;

private:
    void Idle();

    // The running wrapper's handle (`routine`) and `isRunning`, shared with the wrapper.
    std::shared_ptr<SequenceState> m_state = std::make_shared<SequenceState>();
    EventEx::Type<> m_onFinished;
};

}  // namespace Zendra
