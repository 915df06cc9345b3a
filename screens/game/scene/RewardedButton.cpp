#include "screens/game/scene/RewardedButton.h"

#include "engine/Entity.h"
#include "online/ads/UIButtonRV.h"

namespace Moonfield::ScreenParts {

Zendra::Ads::UIButtonRV* RewardedButton(engine::Button* face, engine::SceneAction<> onComplete,
                                        engine::SceneAction<> onUnavailable, const std::string& logValue) {
    if (!face) return nullptr;
    auto* offer = face->entity()->AddComponent<Zendra::Ads::UIButtonRV>();
    // No shown object: the screen decides when the offer shows, a loaded video does not.
    offer->m_uiHandle.m_btnReward = face;
    offer->m_isRewardAgain = true;
    offer->m_szLogValue = logValue;
    offer->m_eventOnRewardComplete.AddListener(std::move(onComplete));
    offer->m_eventOnVideoUnavailable.AddListener(std::move(onUnavailable));
    return offer;
}

}  // namespace Moonfield::ScreenParts
