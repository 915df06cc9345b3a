#pragma once
// The manifest of one platform's bundles: every bundle name in order, each bundle's content hash (the
// digest of its file), its direct dependencies and all its dependencies (direct and indirect, in the
// manifest's order). It travels as the entry ENTRY_NAME of the manifest bundle. Look-ups by name take
// constant time, so reading or walking a manifest of n bundles costs time linear in n.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Hash128.h"

namespace engine {

class BundleManifest {
public:
    static constexpr const char* ENTRY_NAME = "BundleManifest.json";

    struct Bundle {
        std::string name;
        Hash128 hash;
        std::vector<std::string> dependencies;
        std::vector<std::string> allDependencies;
    };

    // Adds a bundle at the end; false for an unsafe or repeated name.
    bool Add(Bundle bundle);

    std::vector<std::string> GetAllAssetBundles() const;
    // The bundle's record; none for a name the manifest does not hold.
    const Bundle* Find(const std::string& name) const;
    Hash128 GetAssetBundleHash(const std::string& name) const;
    std::vector<std::string> GetDirectDependencies(const std::string& name) const;
    std::vector<std::string> GetAllDependencies(const std::string& name) const;
    const std::vector<Bundle>& bundles() const { return m_bundles; }

    std::string ToJson() const;
    // None for malformed text, a bad hash, or an unsafe or repeated bundle or dependency name.
    static std::optional<BundleManifest> FromJson(const std::string& text);

private:
    std::vector<Bundle> m_bundles;
    // Each name's place in m_bundles.
    std::unordered_map<std::string, std::size_t> m_indexByName;
};

}  // namespace engine
