#pragma once
// A banner button that promotes a random other app of the operator's list: each time it is enabled it
// hides its button, picks an app with a banner picture, loads that picture through the cross-promotion
// (cache first) and shows the button once the picture is there. A click opens the app's store page with
// a referrer and logs the click. Enabled before any list arrived, it tries again when one arrives.
#include <functional>
#include <string>

#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/crosspromo/CrossPromotion.h"
#include "online/crosspromo/CrossPromotionInfo.h"

namespace Zendra {

class UIButtonOtherGame : public engine::Component {
public:
    static constexpr const char* CROSS_IMAGE_PATH = CrossPromotion::CROSS_IMAGE_PATH;

    // Scene data: the button's entity is a child of this component's, so that hiding it leaves this one on.
    engine::Ref<engine::Entity> m_objButton;
    engine::Ref<engine::Image> m_imgCrossGame;
    engine::Ref<engine::Button> m_btnCrossLink;
    std::string m_szCampaignSource = "CrossPromotion";
    std::string m_szCampaignMedium = "UIButtonOtherGame";
    // Tests set the draw (an integer in [0, count)); the shared random source otherwise.
    std::function<int(int)> m_randomIndex;

    void Initialize();
    void OnImageLoaded(CrossPromotion::ImageKind kind);
    void OnClickCrossLink();

    const CrossPromotionInfo::Item& currentCrossItem() const { return m_currentCrossItem; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadedList();

    engine::Ref<SequenceHost> m_coImage;
    CrossPromotionInfo::Item m_currentCrossItem{std::string()};
};

}  // namespace Zendra
