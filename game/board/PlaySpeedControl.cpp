/*
 * Keeps the active play-speed preset in step with the stored index. Loading at board start and
 * changing the index both end in ApplySpeed, where a fixed pace, if set, takes the place of the
 * preset from GostopServiceManager. Readers get the active preset through activeSpeed, which works
 * one out on the spot while none is loaded.
 */
#include "game/board/PlaySpeedControl.h"

#include "core/time/TimeManager.h"
#include "engine/io/PlayerPrefs.h"
#include "game/cards/Card.h"
#include "game/defines/Defines.h"
#include "game/play/GostopServiceManager.h"

namespace Moonfield {

namespace {

// Sets the play time scale back to 1 when the routine that lowered it ends or is dropped.
class TimeScaleRestore {
public:
    explicit TimeScaleRestore(float fTimeScale) { Zendra::TimeManager::SetTimeScale(fTimeScale); }
    ~TimeScaleRestore() { Zendra::TimeManager::SetTimeScale(1.0f); }
    TimeScaleRestore(const TimeScaleRestore&) = delete;
    TimeScaleRestore& operator=(const TimeScaleRestore&) = delete;
};

}  // namespace

SPEED PlaySpeedControl::playSpeedIndex() {
    return static_cast<SPEED>(
        engine::PlayerPrefs::GetInt(PREFS_KEY_PLAY_SPEED, static_cast<int>(DEFAULT_PLAY_SPEED)));
}

void PlaySpeedControl::setPlaySpeedIndex(SPEED value) {
    if (value == playSpeedIndex()) return;
    // Stored and applied before the event is raised, so a listener that reads playSpeedIndex or
    // activeSpeed already gets the new values.
    engine::PlayerPrefs::SetInt(PREFS_KEY_PLAY_SPEED, static_cast<int>(value));
    ApplySpeed(value);
    onPlaySpeedIndex.Call(value);
}

void PlaySpeedControl::InitPlaySpeed() {
    ApplySpeed(playSpeedIndex());
}

PlaySpeed PlaySpeedControl::activeSpeed() {
    return s_currentSpeed ? *s_currentSpeed : SpeedOf(playSpeedIndex());
}

void PlaySpeedControl::SetFixedSpeed(const std::optional<PlaySpeed>& speed) {
    s_fixedSpeed = speed;
    if (speed) InitPlaySpeed();
}

PlaySpeed PlaySpeedControl::SpeedOf(SPEED eSpeed) {
    return s_fixedSpeed ? *s_fixedSpeed : GostopServiceManager::GetSpeed(eSpeed);
}

void PlaySpeedControl::ApplySpeed(SPEED eSpeed) {
    s_currentSpeed = SpeedOf(eSpeed);
    // The flip speed is a static of Card, so it changes only on a load here; setCurrentSpeed
    // leaves it as it was.
    Card::openSpeed = s_currentSpeed->cardFlipSpeed;
}

float PlaySpeedControl::GetTimeScale(bool bLastPlayerCard) {
    return bLastPlayerCard ? Defines::Time::LAST_CARD_SLOW_RATIO : 1.0f;
}

engine::Routine PlaySpeedControl::CoRunAtTimeScale(float fTimeScale, engine::Routine routine) {
    // Lives in the coroutine's frame, so its destructor runs when the routine ends and also when a
    // suspended frame is destroyed. It sets 1, not the scale found on entry.
    TimeScaleRestore restore(fTimeScale);
    co_await routine;
}

}  // namespace Moonfield
