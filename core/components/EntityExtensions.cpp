/*
 * Switches the entity first and the game clock second; a call repeating the current own state
 * touches neither.
 */
#include "core/components/EntityExtensions.h"

#include "core/time/TimeManager.h"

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
