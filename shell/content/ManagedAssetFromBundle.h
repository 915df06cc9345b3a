#pragma once
// A registry entry read from the index: an asset at a path inside a bundle of the bundle manager. While
// it holds its object it holds one reference on the bundle (and the bundle's dependencies); a load that
// ends without an object gives its reference back, so a retry can fetch the bundle again.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetLoad.h"
#include "shell/content/AsyncBundleRequest.h"
#include "shell/content/ManagedAsset.h"

namespace Zendra {

class AssetManager::ManagedAssetFromBundle : public AssetManager::ManagedAsset {
public:
    ManagedAssetFromBundle(std::string managedName, std::string bundleName, std::string assetPath)
        : ManagedAsset(TYPE::BUNDLE, std::move(managedName)),
          m_bundleName(std::move(bundleName)),
          m_assetPath(std::move(assetPath)) {}

    const std::string& bundleName() const { return m_bundleName; }
    const std::string& assetPath() const { return m_assetPath; }

    void Release() override;
    void LoadAsync(const AssetType& type) override;
    void Caching(const AssetType& type) override;

    // Registers the index's entries in its order; the later of two entries of one name wins (logged).
    static void LoadFromJson(const std::string& json);
    static void UpdateRequests();
    // Forgets the pending loads, giving back the bundle references they took.
    static void ClearRequests();

private:
    bool UpdateBundleRequest(const std::shared_ptr<AsyncBundleRequest>& request);
    bool UpdateAssetRequest(const std::shared_ptr<engine::AssetLoad>& load);
    bool IsPending() const;
    // Gives back the bundle reference of a load that ended without an object.
    void ReturnReference(const std::shared_ptr<AsyncBundleRequest>& request);

    std::string m_bundleName;
    std::string m_assetPath;
    AssetType m_assetType;
    // The request whose references this entry holds while its asset is read.
    std::shared_ptr<AsyncBundleRequest> m_heldRequest;

    using Self = std::shared_ptr<ManagedAssetFromBundle>;
    static inline std::vector<std::pair<Self, std::shared_ptr<AsyncBundleRequest>>> s_dictBundleRequests;
    static inline std::vector<std::pair<Self, std::shared_ptr<engine::AssetLoad>>> s_dictAssetRequests;
};

}  // namespace Zendra
