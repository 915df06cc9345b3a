// A play-speed preset as remote configuration sends it: read as the remote configuration reads a record and
// held to the sane ranges, it keeps every step within them and writes back the same.
#include "engine/text/JsonRecord.h"
#include "game/board/PlaySpeedPresets.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::PlaySpeed;
using Moonfield::PlaySpeedPresets;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::optional<PlaySpeed> read = engine::JsonRecord::FromJson<PlaySpeed>(fuzz::Text(data, size));
    if (!read) return 0;
    const PlaySpeed speed = PlaySpeedPresets::ClampSpeed(*read);
    for (float duration :
         {speed.cardMoveFastDuration, speed.cardMoveDuration, speed.cardMoveSlowDuration,
          speed.cardOpenChecking, speed.cardLandChecking, speed.cardEffectDuration, speed.turnEndDelay})
        fuzz::Check(duration >= 0 && duration <= PlaySpeedPresets::MAX_REMOTE_DURATION, "a step in range");
    fuzz::Check(speed.cardFlipSpeed >= 0 && speed.cardFlipSpeed <= PlaySpeedPresets::MAX_REMOTE_FLIP_SPEED,
                "the flip speed in range");
    const auto again = engine::JsonRecord::FromJson<PlaySpeed>(engine::JsonRecord::ToJson(speed));
    fuzz::Check(again && *again == speed, "a held preset writes back the same");
    return 0;
}
