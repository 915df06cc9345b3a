#include "core/EntityExtensions.h"

#include "core/TimeManager.h"

namespace Zendra {

void EntityExtensions::SetActiveWithPause(engine::Entity* entity, bool bActive) {
    if (!entity || entity->activeSelf() == bActive) return;
    entity->SetActive(bActive);
    if (bActive)
        TimeManager::PauseGame(false);
    else
        TimeManager::ResumeGame();
}

}  // namespace Zendra
