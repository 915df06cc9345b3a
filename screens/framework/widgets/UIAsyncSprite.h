#pragma once
// A picture loaded by name: the image on its object shows a loading sprite while the named asset loads
// through the named-asset registry, then the loaded picture (at its own size when asked). A failed load
// hides the image only when asked to; otherwise the loading sprite stays. One load is pending at a time.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/ContentAsset.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "shell/content/AssetRequest.h"

namespace Zendra {

class UIAsyncSprite : public engine::Component {
public:
    // A sprite as an image shows it: its name and its own size in pixels (zero when unknown).
    struct Sprite {
        std::string name;
        engine::Vector2 nativeSize;
        bool operator==(const Sprite&) const = default;
    };

    // Starts loading the named picture, replacing a pending load; nothing for an empty name.
    void SetSpriteAsync(const std::string& szPath);
    // Puts back the sprite the image had when this woke, and drops a pending load.
    void RestoreDefaultSprite();
    bool isLoading() const { return m_asyncPortrait != nullptr; }

    bool hideOnFail = false;
    bool setNativeSize = false;
    // Empty name: the image keeps what it shows while loading.
    Sprite m_spriteLoading;

protected:
    void Awake() override;
    void Update() override { Poll(); }

private:
    void Poll();
    static void Show(engine::Image& image, const Sprite& sprite);

    engine::Ref<engine::Image> m_imgSprite;
    Sprite m_spriteDefalut;
    std::shared_ptr<AssetRequest<engine::ContentAsset>> m_asyncPortrait;
};

}  // namespace Zendra
