// The shipped play-speed presets (game/play_speed.json): presets the loader accepts write back the same.
#include "engine/text/JsonRecord.h"
#include "game/board/PlaySpeedPresets.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::PlaySpeedPresets;

// The presets are loaded through the data folder, then written and read in memory, and the default
// speed and the presets are compared as values rather than as text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder::Get().Write(PlaySpeedPresets::RESOURCE_PATH, fuzz::Text(data, size));
    const std::optional<PlaySpeedPresets> presets = PlaySpeedPresets::Load(PlaySpeedPresets::RESOURCE_PATH);
    if (!presets) return 0;
    const auto again = engine::JsonRecord::FromJson<PlaySpeedPresets>(engine::JsonRecord::ToJson(*presets));
    fuzz::Check(again && again->defaultSpeed == presets->defaultSpeed && again->presets == presets->presets,
                "the presets write back the same");
    // Starting at -1 gives Get a value below zero as well; the results are dropped, as the calls
    // only have to return.
    for (int index = -1; index <= 5; ++index) presets->Get(static_cast<Moonfield::SPEED>(index));
    return 0;
}
