#include "game/board/PlaySpeedPresets.h"

#include "engine/io/JsonResource.h"
#include "shell/services/ServerConfig.h"

namespace Moonfield {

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
    static const PlaySpeedPresets s_shipped = Load(RESOURCE_PATH).value_or(PlaySpeedPresets{});
    return s_shipped;
}

PlaySpeed PlaySpeedPresets::GetSpeed(SPEED eSpeed) {
    const PlaySpeed& preset = shipped().Get(eSpeed);
    const std::string name = GetName(eSpeed);
    if (name.empty()) return preset;
    return Zendra::ServerConfig::GetValue<PlaySpeed>(name, preset);
}

}  // namespace Moonfield
