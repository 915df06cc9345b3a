/*
 * Finds play-speed presets by the name of their index and holds remote values to a playable range.
 * The shipped set is read from the data file on first use and kept for the rest of the run.
 */
#include "game/board/PlaySpeedPresets.h"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonResource.h"

namespace Moonfield {

namespace {

float ClampNumber(float fValue, float fMax, float fNotANumber) {
    // Tested first because every comparison with NaN is false, so std::clamp would hand the NaN
    // back.
    if (std::isnan(fValue)) return fNotANumber;
    return std::clamp(fValue, 0.0f, fMax);
}

}  // namespace

std::string PlaySpeedPresets::GetName(SPEED eSpeed) {
    switch (eSpeed) {
        case SPEED::SPEED_SLOW:
            return "SPEED_SLOW";
        case SPEED::SPEED_NORMAL:
            return "SPEED_NORMAL";
        case SPEED::SPEED_FAST:
            return "SPEED_FAST";
        case SPEED::SPEED_FAST_2:
            return "SPEED_FAST_2";
        case SPEED::SPEED_FAST_3:
            return "SPEED_FAST_3";
    }
    return {};
}

const PlaySpeed& PlaySpeedPresets::Get(SPEED eSpeed) const {
    auto found = presets.find(GetName(eSpeed));
    return found == presets.end() ? defaultSpeed : found->second;
}

std::optional<PlaySpeedPresets> PlaySpeedPresets::Load(const std::string& path) {
    return engine::LoadJsonResource<PlaySpeedPresets>(path, "PlaySpeedPresets");
}

const PlaySpeedPresets& PlaySpeedPresets::shipped() {
    // A failed first read is kept too: later calls return the built-in values without trying the
    // file again.
    static const PlaySpeedPresets s_shipped = Load(RESOURCE_PATH).value_or(PlaySpeedPresets{});
    return s_shipped;
}

PlaySpeed PlaySpeedPresets::ClampSpeed(PlaySpeed speed) {
    for (float* duration :
         {&speed.cardMoveFastDuration, &speed.cardMoveDuration, &speed.cardMoveSlowDuration,
          &speed.cardOpenChecking, &speed.cardLandChecking, &speed.cardEffectDuration, &speed.turnEndDelay})
        *duration = ClampNumber(*duration, MAX_REMOTE_DURATION, 0.0f);
    // For example, 250 becomes 100 and -2 becomes 0, which plays the flip at speed 1.
    speed.cardFlipSpeed = ClampNumber(speed.cardFlipSpeed, MAX_REMOTE_FLIP_SPEED, 1.0f);
    return speed;
}

}  // namespace Moonfield
