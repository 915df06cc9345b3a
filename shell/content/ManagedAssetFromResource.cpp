/*
 * Registers built-in resources under a managed name and loads them by resource name, either at
 * once through Caching or in steps after LoadAsync. Pending loads sit in s_dictResourceRequests
 * and advance only when UpdateRequests runs. No bundle is involved, so no references need
 * returning when a load fails or the entry is released.
 */
#include "shell/content/ManagedAssetFromResource.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/content/ContentResources.h"
#include "engine/text/Format.h"

namespace Zendra {

using ManagedAssetFromResource = AssetManager::ManagedAssetFromResource;

std::shared_ptr<AssetManager::ManagedAsset> ManagedAssetFromResource::AddManagedResource(
    const std::string& resourceName, std::string managedName) {
    if (resourceName.empty()) return nullptr;
    // Without a managed name the resource name doubles as the key: "ui/icon" is then registered as
    // "ui/icon".
    if (managedName.empty()) managedName = resourceName;
    if (Contains(managedName)) {
        Debug::LogErrorFormat(
            "ManagedAssetFromResource.AddManagedResource('{0}') is failed. the key '{1}' is already exist.",
            resourceName, managedName);
        return nullptr;
    }
    auto entry = std::make_shared<ManagedAssetFromResource>(managedName, resourceName);
    Register(entry);
    return entry;
}

void ManagedAssetFromResource::Caching(const AssetType& type) {
    auto asset = engine::ContentResources::Load(m_resourceName);
    // A resource of the wrong type is dropped and reported with the same error as a missing one.
    if (asset && type.Accepts(asset.get())) Hold(std::move(asset));
    if (!isLoaded())
        m_error = engine::FormatArgs("Caching<{0}>() is failed. '{1}' is not exist resource.", type.name,
                                     m_resourceName);
}

void ManagedAssetFromResource::LoadAsync(const AssetType& type) {
    if (isLoaded()) return;
    // Keeps one request per entry, which lets UpdateRequests remove finished ones by entry alone.
    if (std::any_of(s_dictResourceRequests.begin(), s_dictResourceRequests.end(),
                    [this](const auto& pair) { return pair.first.get() == this; }))
        return;
    m_progress = 0.0f;
    m_assetType = type;
    s_dictResourceRequests.emplace_back(
        std::static_pointer_cast<ManagedAssetFromResource>(shared_from_this()),
        engine::AssetLoad::FromResource(m_resourceName));
}

void ManagedAssetFromResource::UpdateRequests() {
    std::vector<Self> work;
    // Walks a copy, so a change to the live list during the loop cannot invalidate the iteration.
    const auto requests = s_dictResourceRequests;
    for (const auto& [entry, load] : requests) {
        entry->m_progress = load->progress();
        // Completion is tested before stepping, so a load finished by this Step is taken on the
        // next call.
        if (!load->isDone()) {
            load->Step();
            continue;
        }
        auto asset = load->Take();
        if (asset && entry->m_assetType.Accepts(asset.get())) entry->Hold(std::move(asset));
        // Asks the entry, not the local pointer, which has been moved from by now.
        if (!entry->isLoaded())
            entry->m_error = engine::FormatArgs("UpdateRequests() is failed. '{0}' is not exist resource.",
                                                entry->m_resourceName);
        work.push_back(entry);
    }
    std::erase_if(s_dictResourceRequests, [&work](const auto& pair) {
        return std::find(work.begin(), work.end(), pair.first) != work.end();
    });
}

void ManagedAssetFromResource::Release() {
    m_progress = 0.0f;
    DropObject();
}

}  // namespace Zendra
