#pragma once
// The five play-speed presets and the default one, editor data read from the data folder, and the sane
// ranges a remote preset is held to. The game reads a preset through GostopServiceManager::GetSpeed.
#include <map>
#include <optional>
#include <string>

#include "engine/text/JsonRecord.h"
#include "game/board/PlaySpeed.h"

namespace Moonfield {

struct PlaySpeedPresets {
    static constexpr const char* RESOURCE_PATH = "game/play_speed.json";
    // The longest a remote preset may make one step of a hand, in seconds; beyond it a hand would seem hung.
    static constexpr float MAX_REMOTE_DURATION = 5.0f;
    static constexpr float MAX_REMOTE_FLIP_SPEED = 100.0f;

    // For an index outside the presets.
    PlaySpeed defaultSpeed;
    // By the SPEED member's name.
    std::map<std::string, PlaySpeed> presets;

    // The SPEED member's name ("SPEED_FAST"); "" outside the enumeration.
    static std::string GetName(SPEED eSpeed);
    // The preset of the index; the default one for an index outside the enumeration or without a preset.
    const PlaySpeed& Get(SPEED eSpeed) const;

    // The presets of a data file; none, with an error log line, when it is missing or does not read.
    static std::optional<PlaySpeedPresets> Load(const std::string& path);
    // The shipped presets, read once; the built-in record's values when the file cannot be read.
    static const PlaySpeedPresets& shipped();

    // Durations between 0 and MAX_REMOTE_DURATION (0 for what is not a number), the flip speed between 0
    // and MAX_REMOTE_FLIP_SPEED (1 for what is not a number).
    static PlaySpeed ClampSpeed(PlaySpeed speed);
};

JSON_FIELDS(PlaySpeedPresets, defaultSpeed, presets)

}  // namespace Moonfield
