/*
 * Runs one asset request at a time and turns its bytes into the image's sprite. SetSpriteAsync
 * stores the request, and Poll, called at once and then from each Update, consumes it when done.
 * Awake must have found the image first, since Poll does nothing without it.
 */
#include "screens/framework/widgets/UIAsyncSprite.h"

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"
#include "screens/framework/widgets/PictureSize.h"
#include "shell/content/AssetManager.h"

namespace Zendra {

void UIAsyncSprite::Awake() {
    m_imgSprite = GetComponent<engine::Image>();
    if (engine::Image* image = m_imgSprite.get()) m_spriteDefalut = {image->sprite(), image->nativeSize()};
}

void UIAsyncSprite::Show(engine::Image& image, const Sprite& sprite) {
    image.setSprite(sprite.name, sprite.nativeSize);
}

void UIAsyncSprite::SetSpriteAsync(const std::string& szPath) {
    if (szPath.empty()) return;
    if (engine::Image* image = m_imgSprite.get()) {
        if (!m_spriteLoading.name.empty()) Show(*image, m_spriteLoading);
        image->entity()->SetActive(true);
    }
    // Overwriting the pointer drops a pending request, so its late result is not shown.
    m_asyncPortrait = AssetManager::LoadAssetAsync<engine::ContentAsset>(szPath);
    // A request that is already done shows its picture without waiting for the next Update.
    Poll();
}

void UIAsyncSprite::Poll() {
    engine::Image* image = m_imgSprite.get();
    if (!image || !m_asyncPortrait || !m_asyncPortrait->isDone()) return;
    // Taken out of the member first, so isLoading() is false and the result is handled once,
    // whether it succeeds or fails.
    const auto request = std::move(m_asyncPortrait);
    m_asyncPortrait = nullptr;
    const engine::ContentAsset* asset = request->asset();
    // No size covers both failures: a missing asset and bytes that are no PNG.
    const auto size = asset ? PictureSize(asset->bytes()) : std::nullopt;
    if (!size) {
        Debug::LogWarningFormat("UIAsyncSprite: no picture '{0}'. {1}", request->reqAssetName(),
                                asset ? "the asset is no picture" : request->error());
        if (hideOnFail) image->entity()->SetActive(false);
        return;
    }
    Show(*image, {request->reqAssetName(), *size});
    image->entity()->SetActive(true);
    if (setNativeSize) image->SetNativeSize();
}

void UIAsyncSprite::RestoreDefaultSprite() {
    // A load still pending would otherwise replace the default once it ends.
    m_asyncPortrait = nullptr;
    if (engine::Image* image = m_imgSprite.get()) {
        Show(*image, m_spriteDefalut);
        image->entity()->SetActive(true);
    }
}

}  // namespace Zendra
