#include "game/scene/GameServices.h"

#include "core/components/NetworkStatus.h"
#include "engine/Entity.h"
#include "game/play/GostopServiceManager.h"
#include "game/play/RecordManager.h"
#include "online/CloudManager.h"

namespace Moonfield {

void GameServices::Place(engine::Entity* root) {
    if (!placeServices) return;
    if (!Zendra::NetworkStatus::IsInstantiated()) Zendra::NetworkStatus::Instance();
    engine::Entity* services = engine::Entity::Create("Services", root);
    services->AddComponent<GostopServiceManager>();
    services->AddComponent<Zendra::CloudStore::CloudManager>();
    engine::Entity::Create("RecordManager", root)->AddComponent<RecordManager>();
}

}  // namespace Moonfield
