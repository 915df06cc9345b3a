/*
 * Creates the scene's services with two lifetimes: the network monitor and the advert manager
 * stand outside `root` and are skipped when they already exist, while the rest is made under
 * `root` on every call that gets past the switch.
 */
#include "game/scene/GameServices.h"

#include "core/components/NetworkStatus.h"
#include "engine/Entity.h"
#include "game/play/GostopServiceManager.h"
#include "game/play/RecordManager.h"
#include "online/CloudManager.h"
#include "online/ads/AdManager.h"

namespace Moonfield {

void GameServices::Place(engine::Entity* root) {
    if (!placeServices) return;
    if (!Zendra::NetworkStatus::IsInstantiated()) Zendra::NetworkStatus::Instance();
    // The rewarded adverts' manager lives for the application, as the network monitor does.
    if (!Zendra::Ads::AdManager::IsInstantiated())
        engine::Entity::Create("AdManager")->AddComponent<Zendra::Ads::AdManager>();
    // These belong to `root`, so a newly built scene gets its own set.
    engine::Entity* services = engine::Entity::Create("Services", root);
    services->AddComponent<GostopServiceManager>();
    services->AddComponent<Zendra::CloudStore::CloudManager>();
    engine::Entity::Create("RecordManager", root)->AddComponent<RecordManager>();
}

}  // namespace Moonfield
