#include "engine/audio/AudioClips.h"

#include <filesystem>
#include <unordered_map>
#include <utility>

#include "engine/io/Resources.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Registry() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end()) return it->second;
    std::string file = path;
    if (!Resources::Exists(file) && std::filesystem::path(path).extension().empty()) file += ".wav";
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) return nullptr;
    // A clip is named after its file, without folder and extension.
    return AudioClip::FromWav(*bytes, std::filesystem::path(file).stem().string());
}

void AudioClips::Register(const std::string& path, std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Unregister(path);
        return;
    }
    Registry()[path] = std::move(clip);
}

void AudioClips::Unregister(const std::string& path) {
    Registry().erase(path);
}

void AudioClips::Clear() {
    Registry().clear();
}

}  // namespace engine
