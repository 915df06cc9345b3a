#include "engine/content/AssetBundle.h"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                    std::string& error) {
    auto entries = BundleArchive::Read(bytes, error);
    if (!entries) return nullptr;
    return std::make_shared<AssetBundle>(std::move(name), std::move(*entries));
}

std::vector<std::string> AssetBundle::assetNames() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries) names.push_back(entry.first);
    return names;
}

std::unique_ptr<ContentAsset> AssetBundle::LoadAsset(const std::string& path) const {
    auto entry = m_entries.find(path);
    if (entry == m_entries.end()) return nullptr;
    return ContentAsset::Create(path, entry->second);
}

bool AssetBundle::HasScene(const std::string& sceneName) const {
    return !sceneName.empty() && Contains(ScenePath(sceneName));
}

std::vector<std::string> AssetBundle::sceneNames() const {
    static constexpr std::string_view kPrefix = "scenes/";
    static constexpr std::string_view kSuffix = ".scene";
    std::vector<std::string> names;
    for (const auto& [path, bytes] : m_entries) {
        if (path.size() <= kPrefix.size() + kSuffix.size() || !path.starts_with(kPrefix) ||
            !path.ends_with(kSuffix))
            continue;
        std::string name = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
        if (name.find('/') == std::string::npos) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace engine
