#include "engine/content/AssetLoad.h"

#include "engine/content/ContentResources.h"

namespace engine {

std::shared_ptr<AssetLoad> AssetLoad::FromBundle(const AssetBundle& bundle, const std::string& path) {
    return std::shared_ptr<AssetLoad>(new AssetLoad(bundle.LoadAsset(path)));
}

std::shared_ptr<AssetLoad> AssetLoad::FromResource(const std::string& resourceName) {
    return std::shared_ptr<AssetLoad>(new AssetLoad(ContentResources::Load(resourceName)));
}

}  // namespace engine
