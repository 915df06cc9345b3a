/*
 * Keeps the named-asset registry in two shared containers that must change together: a map for
 * lookup by name and a vector for registration order. A lookup that misses creates a resource
 * entry once the manager is initialised. Updating and clearing also pass through the bundle and
 * resource classes, which have requests of their own.
 */
#include "shell/content/ManagedAsset.h"

#include "core/log/DebugEmpty.h"
#include "engine/content/ContentResources.h"
#include "shell/content/ManagedAssetFromBundle.h"
#include "shell/content/ManagedAssetFromResource.h"

namespace Zendra {

using ManagedAsset = AssetManager::ManagedAsset;

engine::Object* ManagedAsset::Load(const AssetType& type) {
    if (!isLoaded()) Caching(type);
    engine::Object* object = memoryObject();
    return type.Accepts(object) ? object : nullptr;
}

void ManagedAsset::Hold(std::unique_ptr<engine::ContentAsset> object) {
    // An object that arrives while another is held is destroyed on return, so the held one stays
    // in place.
    if (!object || isLoaded()) return;
    m_owned = std::move(object);
    SetMemoryObject(m_owned.get());
}

void ManagedAsset::Register(std::shared_ptr<ManagedAsset> asset) {
    auto it = s_dicManagedAsset.find(asset->name());
    if (it != s_dicManagedAsset.end()) {
        // The replaced entry lets go of what it holds first, so no reference or object is left behind.
        it->second->Unload();
        std::erase(s_listManagedAsset, it->second);
    }
    // The list takes its copy first, because the next line moves the pointer away.
    s_listManagedAsset.push_back(asset);
    s_dicManagedAsset[asset->name()] = std::move(asset);
}

std::shared_ptr<ManagedAsset> ManagedAsset::GetManagedAsset(const std::string& name) {
    auto it = s_dicManagedAsset.find(name);
    if (it != s_dicManagedAsset.end()) return it->second;
    if (!AssetManager::isInitialized()) {
        Debug::LogErrorFormat("AssetManager is not initialized : current status is {0}.",
                              AssetManager::StatusName(AssetManager::currentStatus()));
        return nullptr;
    }
    return ManagedAssetFromResource::AddManagedResource(engine::ContentResources::RemoveExtension(name),
                                                        name);
}

std::string ManagedAsset::FindBundleName(const std::string& szKeyword) {
    // The first match in registration order wins, and the keyword may sit anywhere in the name;
    // the cast relies on TYPE::BUNDLE marking only bundle entries.
    for (const auto& asset : s_listManagedAsset)
        if (asset->type() == TYPE::BUNDLE && asset->name().find(szKeyword) != std::string::npos)
            return static_cast<ManagedAssetFromBundle&>(*asset).bundleName();
    return "";
}

void ManagedAsset::ClearManagedAssets() {
    ManagedAssetFromBundle::ClearRequests();
    ManagedAssetFromResource::ClearRequests();
    // The copy keeps the loop valid and the entries alive even if an Unload changes the registry.
    const auto entries = s_listManagedAsset;
    for (const auto& asset : entries) asset->Unload();
    s_listManagedAsset.clear();
    s_dicManagedAsset.clear();
}

void ManagedAsset::UpdateManagedAssets() {
    ManagedAssetFromBundle::UpdateRequests();
    ManagedAssetFromResource::UpdateRequests();
}

}  // namespace Zendra
