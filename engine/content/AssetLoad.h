#pragma once
// The asynchronous load of one asset from a loaded bundle or from the game's data: it finishes one
// step after it starts, so that its users see it pending for a frame as with any other load.
#include <memory>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/content/ContentAsset.h"

namespace engine {

class AssetLoad {
public:
    static std::shared_ptr<AssetLoad> FromBundle(const AssetBundle& bundle, const std::string& path);
    static std::shared_ptr<AssetLoad> FromResource(const std::string& resourceName);

    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }
    // Ends the load; nothing once done.
    void Step() { m_done = true; }
    // The loaded asset, handed over once (none when nothing was found or before the load is done).
    std::unique_ptr<ContentAsset> Take() { return m_done ? std::move(m_asset) : nullptr; }

private:
    explicit AssetLoad(std::unique_ptr<ContentAsset> asset) : m_asset(std::move(asset)) {}

    std::unique_ptr<ContentAsset> m_asset;
    bool m_done = false;
};

}  // namespace engine
