#pragma once
// The board's pace: the play-speed index the player chose (a plain stored int), the active preset every
// flight and pause of a hand reads, and the slow-down of the engine's time scale while the player's last
// hand card and the flip after it are shown.
#include <optional>

#include "core/events/EventEx.h"
#include "engine/Routine.h"
#include "game/board/PlaySpeed.h"

namespace Moonfield {

class PlaySpeedControl {
public:
    static constexpr const char* PREFS_KEY_PLAY_SPEED = "PREFS_KEY_PLAY_SPEED";
    static constexpr SPEED DEFAULT_PLAY_SPEED = SPEED::SPEED_FAST;

    // Raised after a change of the stored index.
    static inline Zendra::EventEx::Type<SPEED> onPlaySpeedIndex;

    // The stored index; SPEED_FAST when none is stored.
    static SPEED playSpeedIndex();
    // Nothing when the value is the stored one; otherwise stores it, makes its preset the active one and
    // raises onPlaySpeedIndex. Waits already running keep the duration they started with.
    static void setPlaySpeedIndex(SPEED value);

    // The active preset; none before the board has loaded one.
    static const std::optional<PlaySpeed>& currentSpeed() { return s_currentSpeed; }
    static void setCurrentSpeed(const PlaySpeed& newSpeed) { s_currentSpeed = newSpeed; }

    // Loads the preset of the stored index (when the board starts, and again once remote configuration
    // has arrived) and gives its flip speed to every card.
    static void InitPlaySpeed();
    static void OnConfigLoaded() { InitPlaySpeed(); }

    // The play time scale of a throw or flip: the slow ratio for the player's last hand card, else 1.
    static float GetTimeScale(bool bLastPlayerCard);
    // Runs `routine` (stepped once per frame, its waits polling the clock) at the play time scale
    // `fTimeScale` and sets the scale back to 1 when it ends, also when it is dropped before its end
    // (the board destroyed by a scene reload), so the game never stays slowed down.
    static engine::Routine CoRunAtTimeScale(float fTimeScale, engine::Routine routine);

    // Back to the state of a fresh start: no active preset (tests).
    static void ResetState() { s_currentSpeed.reset(); }

private:
    static void ApplySpeed(SPEED eSpeed);

    static inline std::optional<PlaySpeed> s_currentSpeed;
};

}  // namespace Moonfield
