#pragma once
// A loaded bundle: the named assets of one bundle file, read once and kept in memory while the bundle
// is loaded. Assets are made from the entries on demand; a scene in a bundle is an entry
// "scenes/<scene name>.scene" whose builder is registered with the engine under that name.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/BundleArchive.h"
#include "engine/content/ContentAsset.h"

namespace engine {

class AssetBundle {
public:
    AssetBundle(std::string name, BundleArchive::Entries entries)
        : m_name(std::move(name)), m_entries(std::move(entries)) {}

    // The bundle read from its file's bytes; none with `error` set when they are no sound bundle.
    static std::shared_ptr<AssetBundle> FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                  std::string& error);

    const std::string& name() const { return m_name; }
    bool Contains(const std::string& path) const { return m_entries.count(path) > 0; }
    // The asset paths in name order.
    std::vector<std::string> assetNames() const;
    // A new asset made from the entry (a template for ".template", text otherwise); none when missing.
    std::unique_ptr<ContentAsset> LoadAsset(const std::string& path) const;

    bool HasScene(const std::string& sceneName) const;
    std::vector<std::string> sceneNames() const;

    static std::string ScenePath(const std::string& sceneName) { return "scenes/" + sceneName + ".scene"; }

private:
    std::string m_name;
    BundleArchive::Entries m_entries;
};

}  // namespace engine
