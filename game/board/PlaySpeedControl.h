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
    // What every flight and pause of a hand reads: the active preset, or before the board has loaded one
    // the preset a load would give now.
    static PlaySpeed activeSpeed();

    // A pace that stands in for the presets while it is set (the headless run at zero speed): every load
    // and change of the index activates it instead. A pace is activated at once; none leaves the active
    // preset until the next load.
    static void SetFixedSpeed(const std::optional<PlaySpeed>& speed);

    // Loads the preset of the stored index (when the board starts, and again once remote configuration
    // has arrived) and gives its flip speed to every card. The presets are the game's remote settings with
    // the shipped ones as their fallback (GostopServiceManager::GetSpeed).
    static void InitPlaySpeed();
    static void OnConfigLoaded() { InitPlaySpeed(); }

    // The play time scale of a throw or flip: the slow ratio for the player's last hand card, else 1.
    static float GetTimeScale(bool bLastPlayerCard);
    // Runs `routine` (stepped once per frame, its waits polling the clock) at the play time scale
    // `fTimeScale` and sets the scale back to 1 when it ends, also when it is dropped before its end
    // (the board destroyed by a scene reload), so the game never stays slowed down.
    static engine::Routine CoRunAtTimeScale(float fTimeScale, engine::Routine routine);

    // Back to the state of a fresh start: no active preset, no fixed pace (tests).
    static void ResetState() {
        s_currentSpeed.reset();
        s_fixedSpeed.reset();
    }

private:
    // The fixed pace, else the preset of `eSpeed`.
    static PlaySpeed SpeedOf(SPEED eSpeed);
    static void ApplySpeed(SPEED eSpeed);

    static inline std::optional<PlaySpeed> s_currentSpeed;
    static inline std::optional<PlaySpeed> s_fixedSpeed;
};

}  // namespace Moonfield
