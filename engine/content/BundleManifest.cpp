/*
 * Holds the bundle records in the order they were added, with a map from name to position for
 * look-ups. Add is the only way in, for the builder and for FromJson alike, so names stay safe and
 * unique and the map matches the list. ToJson and FromJson carry the same fields in the same
 * order, so a written manifest reads back with its order intact.
 */
#include "engine/content/BundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentName.h"

namespace engine {

bool BundleManifest::Add(Bundle bundle) {
    if (!ContentName::IsSafe(bundle.name) || Find(bundle.name)) return false;
    // The current size is the position the record is about to take, 0 for the first. This must
    // come before the push, which moves the name away.
    m_indexByName.emplace(bundle.name, m_bundles.size());
    m_bundles.push_back(std::move(bundle));
    return true;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(m_bundles.size());
    for (const Bundle& bundle : m_bundles) names.push_back(bundle.name);
    return names;
}

// The pointer leads into the vector, so a later Add may invalidate it.
const BundleManifest::Bundle* BundleManifest::Find(const std::string& name) const {
    const auto it = m_indexByName.find(name);
    return it == m_indexByName.end() ? nullptr : &m_bundles[it->second];
}

// An unknown name gives a default Hash128; use Find to tell whether the bundle exists.
Hash128 BundleManifest::GetAssetBundleHash(const std::string& name) const {
    const Bundle* bundle = Find(name);
    return bundle ? bundle->hash : Hash128{};
}

// Returns a copy. An unknown name and a bundle without dependencies both give an empty list.
std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& name) const {
    const Bundle* bundle = Find(name);
    return bundle ? bundle->dependencies : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& name) const {
    const Bundle* bundle = Find(name);
    return bundle ? bundle->allDependencies : std::vector<std::string>{};
}

std::string BundleManifest::ToJson() const {
    // The ordered JSON type keeps keys as inserted, so equal manifests give equal text and the
    // archive built from it stays reproducible.
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const Bundle& bundle : m_bundles) {
        nlohmann::ordered_json item;
        item["name"] = bundle.name;
        item["hash"] = bundle.hash.ToString();
        item["dependencies"] = bundle.dependencies;
        item["allDependencies"] = bundle.allDependencies;
        bundles.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["bundles"] = std::move(bundles);
    return root.dump(2);
}

// All or nothing: the first bad item discards the records read so far.
std::optional<BundleManifest> BundleManifest::FromJson(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_array()) return std::nullopt;
    // Appends the names under `key`; an absent key counts as an empty list, but one of another
    // type fails. Names are checked for form only, so they may refer to bundles listed later.
    auto names = [](const nlohmann::json& item, const char* key, std::vector<std::string>& out) {
        if (!item.contains(key)) return true;
        const nlohmann::json& list = item[key];
        if (!list.is_array()) return false;
        for (const nlohmann::json& name : list) {
            if (!name.is_string() || !ContentName::IsSafe(name.get<std::string>())) return false;
            out.push_back(name.get<std::string>());
        }
        return true;
    };
    BundleManifest manifest;
    for (const nlohmann::json& item : root["bundles"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("hash") || !item["hash"].is_string())
            return std::nullopt;
        Bundle bundle;
        bundle.name = item["name"].get<std::string>();
        auto hash = Hash128::Parse(item["hash"].get<std::string>());
        if (!hash) return std::nullopt;
        bundle.hash = *hash;
        if (!names(item, "dependencies", bundle.dependencies) ||
            !names(item, "allDependencies", bundle.allDependencies))
            return std::nullopt;
        // Add also refuses an unsafe or repeated name here, which fails the whole manifest.
        if (!manifest.Add(std::move(bundle))) return std::nullopt;
    }
    return manifest;
}

}  // namespace engine
