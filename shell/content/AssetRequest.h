#pragma once
// A request for an asset by its managed name, typed: `asset()` gives the loaded object when it is a T.
// Its first advance makes the managed asset load; reading `asset()` counts as a use of the asset for
// a running scene change.
#include <memory>
#include <string>

#include "shell/content/AssetManager.h"
#include "shell/content/AsyncAssetRequest.h"

namespace Zendra {

class AssetRequestBase : public AsyncAssetRequest {
public:
    const std::string& reqAssetName() const { return m_reqAssetName; }
    // The registry entry; none before the first advance.
    const std::shared_ptr<AssetManager::ManagedAsset>& managedAsset() const { return m_managedAsset; }
    // The managed asset's progress; 0 before the first advance.
    float progress() const override;
    void Update() override;

protected:
    AssetRequestBase(std::string name, AssetType type)
        : m_reqAssetName(std::move(name)), m_type(std::move(type)) {}
    // The managed asset's object (marked used); none without one.
    engine::Object* loadedObject() const;

    std::string m_reqAssetName;
    AssetType m_type;
    std::shared_ptr<AssetManager::ManagedAsset> m_managedAsset;
};

template <class T>
class AssetRequest : public AssetRequestBase {
public:
    static std::shared_ptr<AssetRequest<T>> Create(const std::string& assetName) {
        std::shared_ptr<AssetRequest<T>> request(new AssetRequest<T>(assetName));
        Register(request);
        return request;
    }
    // The loaded object when it is a T; none otherwise.
    T* asset() const { return dynamic_cast<T*>(loadedObject()); }

private:
    explicit AssetRequest(const std::string& name) : AssetRequestBase(name, AssetType::Of<T>()) {}
};

}  // namespace Zendra
