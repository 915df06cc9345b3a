#pragma once
// One play-speed preset: the durations of a hand's card flights, check pauses, effects and end-of-turn
// delay, in seconds of game time, and the speed factor of the card flip. Also its JSON form, one key per
// field, as the presets' data and the remote values carry it.
#include "engine/text/JsonRecord.h"

namespace Moonfield {

struct PlaySpeed {
    float cardMoveFastDuration = 0.0f;
    float cardMoveDuration = 0.0f;
    float cardMoveSlowDuration = 0.0f;
    float cardOpenChecking = 0.0f;
    float cardLandChecking = 0.0f;
    float cardEffectDuration = 0.0f;
    float turnEndDelay = 0.0f;
    // 0 or less plays the flip at speed 1.
    float cardFlipSpeed = 1.0f;

    bool operator==(const PlaySpeed&) const = default;
};

JSON_FIELDS(PlaySpeed, cardMoveFastDuration, cardMoveDuration, cardMoveSlowDuration, cardOpenChecking,
            cardLandChecking, cardEffectDuration, turnEndDelay, cardFlipSpeed)

// The preset index the player chooses; each member's name is also the remote key of its preset.
enum class SPEED : int {
    SPEED_SLOW = 0,
    SPEED_NORMAL = 1,
    SPEED_FAST = 2,
    SPEED_FAST_2 = 3,
    SPEED_FAST_3 = 4,
};

}  // namespace Moonfield
