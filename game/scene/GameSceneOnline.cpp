#include "game/scene/GameSceneOnline.h"

#include "engine/Entity.h"
#include "online/crosspromo/CrossPromotionScreen.h"
#include "online/options/OptionScreen.h"
#include "online/prize/PrizeScreen.h"
#include "online/remote/RemoteContentSettings.h"

namespace Moonfield {

void GameSceneOnline::Place(engine::Entity* root) {
    const Zendra::RemoteContentSettings& settings = Zendra::RemoteContentSettings::Get();
    if (!settings.crossPromotionUrl.empty()) {
        Zendra::CrossPromotionScreen::PlaceBanner(root);
        Zendra::CrossPromotionScreen::Place(root);
    }
    if (!settings.prizeDocumentUrl.empty()) Zendra::PrizeScreen::Place(root);
    Zendra::OptionScreen::Place(root);
}

}  // namespace Moonfield
