#include "game/scene/GameSceneOnline.h"

#include "engine/Entity.h"
#include "online/crosspromo/CrossPromotionScreen.h"
#include "online/options/OptionScreen.h"
#include "online/prize/PrizeScreen.h"
#include "online/remote/RemoteContentSettings.h"
#include "online/social/UIRequestReview.h"

namespace Moonfield {

void GameSceneOnline::Place(engine::Entity* root) {
    const Zendra::RemoteContentSettings& settings = Zendra::RemoteContentSettings::Get();
    // The banner stands on the play menu (the game's screens place it).
    if (!settings.crossPromotionUrl.empty()) Zendra::CrossPromotionScreen::Place(root);
    if (!settings.prizeDocumentUrl.empty()) Zendra::PrizeScreen::Place(root);
    Zendra::OptionScreen::Place(root);
    // Asks now and then, after a big win, for a rating in the store.
    engine::Entity::Create("RequestReview", root)->AddComponent<Zendra::UIRequestReview>();
}

}  // namespace Moonfield
