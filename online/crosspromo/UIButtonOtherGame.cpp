/*
 * Shows a banner for a randomly chosen other app and opens its store page on a click. Initialize
 * chooses from the list that CrossPromotion shares and borrows the manager's CoLoadImage, run on
 * this object's own m_coImage; OnImageLoaded then takes the picture from the manager's banner slot
 * and reveals the button. The list may arrive before or after this object is enabled, so OnEnable
 * both subscribes and tries at once.
 */
#include "online/crosspromo/UIButtonOtherGame.h"

#include "core/routines/SequenceHostExtension.h"
#include "engine/Application.h"
#include "engine/math/Random.h"
#include "services/ILinkOpener.h"

namespace Zendra {

void UIButtonOtherGame::OnEnable() {
    CrossPromotion::onLoadedList.Add(EventEx::On<>(this, &UIButtonOtherGame::OnLoadedList));
    Initialize();
}

void UIButtonOtherGame::OnDisable() {
    // An equal handler is built from the same object and method as in OnEnable. A list that
    // arrives while this is disabled is picked up by the Initialize call on the next enabling.
    CrossPromotion::onLoadedList.Delete(EventEx::On<>(this, &UIButtonOtherGame::OnLoadedList));
}

void UIButtonOtherGame::OnLoadedList() {
    // A banner already chosen stays; one that found no list tries the new one.
    if (m_currentCrossItem.name.empty()) Initialize();
}

void UIButtonOtherGame::Initialize() {
    if (m_objButton) m_objButton->SetActive(false);
    // A load under way goes on with its entry; choosing again here would pair its picture with
    // another app's link.
    if (SequenceHostExtension::IsRunning(m_coImage)) return;
    const CrossPromotionInfo& info = CrossPromotion::info();
    CrossPromotion* promotion = CrossPromotion::instance();
    if (info.items.empty() || !promotion) return;
    // With three candidates the draw gives 0, 1 or 2; with one it is not called. When none fits,
    // the name stays empty, and OnLoadedList tries again with the next list.
    m_currentCrossItem = info.GetItem_RandomBanner(engine::Application::productName(), [this](int count) {
        return m_randomIndex ? m_randomIndex(count) : engine::Random::Range(0, count);
    });
    if (m_currentCrossItem.name.empty() || m_currentCrossItem.imageUrlBanner.empty()) return;
    if (m_btnCrossLink) {
        m_btnCrossLink->onClick().RemoveAllListeners();
        m_btnCrossLink->onClick().AddListener([this] { OnClickCrossLink(); });
    }
    SequenceHostExtension::SafeStartCo(
        this, m_coImage,
        promotion->CoLoadImage(m_currentCrossItem, CrossPromotion::ImageKind::Banner,
                               [this](CrossPromotion::ImageKind kind) { OnImageLoaded(kind); }));
}

void UIButtonOtherGame::OnImageLoaded(CrossPromotion::ImageKind kind) {
    CrossPromotion* promotion = CrossPromotion::instance();
    if (m_imgCrossGame) {
        // The manager is looked up anew, since the load may have taken many frames.
        const auto texture = promotion ? promotion->GetTexture(kind) : nullptr;
        if (texture) {
            texture->ShowAs(CrossPromotion::SpriteName(kind));
            m_imgCrossGame->setSprite(
                CrossPromotion::SpriteName(kind),
                engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
            m_imgCrossGame->setEnabled(true);
        } else {
            m_imgCrossGame->setEnabled(false);
        }
    }
    if (m_objButton) m_objButton->SetActive(true);
}

void UIButtonOtherGame::OnClickCrossLink() {
    // Built at the click from the chosen entry, with this app's identifier as the campaign.
    services::ILinkOpener::DefaultInstance()->Open(m_currentCrossItem.GetReferrerUrl(
        m_szCampaignSource, m_szCampaignMedium, engine::Application::identifier()));
    CrossPromotion::LogClickCross(m_currentCrossItem);
}

}  // namespace Zendra
