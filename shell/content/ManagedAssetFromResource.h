#pragma once
// A registry entry for a built-in resource of the application: a name the index does not hold, taken
// at its path without the extension from the game's data.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetLoad.h"
#include "shell/content/ManagedAsset.h"

namespace Zendra {

class AssetManager::ManagedAssetFromResource : public AssetManager::ManagedAsset {
public:
    ManagedAssetFromResource(std::string managedName, std::string resourceName)
        : ManagedAsset(TYPE::RESOURCE, std::move(managedName)), m_resourceName(std::move(resourceName)) {}

    const std::string& resourceName() const { return m_resourceName; }

    void Release() override;
    void LoadAsync(const AssetType& type) override;
    void Caching(const AssetType& type) override;

    // Registers and gives a new resource entry; none for an empty resource name or a name taken (logged).
    static std::shared_ptr<ManagedAsset> AddManagedResource(const std::string& resourceName,
                                                            std::string managedName);
    static void UpdateRequests();
    static void ClearRequests() { s_dictResourceRequests.clear(); }

private:
    std::string m_resourceName;
    AssetType m_assetType;

    using Self = std::shared_ptr<ManagedAssetFromResource>;
    static inline std::vector<std::pair<Self, std::shared_ptr<engine::AssetLoad>>> s_dictResourceRequests;
};

}  // namespace Zendra
