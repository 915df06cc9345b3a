#include "game/board/PlaySpeedPresets.h"

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "shell/ServerConfig.h"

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
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Zendra::Debug::LogErrorFormat("PlaySpeedPresets.Load({0}) - no such data", path);
        return std::nullopt;
    }
    std::string error;
    std::optional<PlaySpeedPresets> loaded = engine::JsonRecord::FromJson<PlaySpeedPresets>(*text, &error);
    if (!loaded) Zendra::Debug::LogErrorFormat("PlaySpeedPresets.Load({0}) - {1}", path, error);
    return loaded;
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
