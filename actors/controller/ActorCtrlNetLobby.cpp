/*
 * Logs the wake, then gathers the actor's components, without which InitActor and Clear would
 * reach none.
 */
#include "actors/controller/ActorCtrlNetLobby.h"

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"

namespace Zendra {

void ActorCtrlNetLobby::Awake() {
    Debug::Log("ActorCtrlNetLobby.Awake() - " + entity()->name(), this);
    m_parts.Gather(entity());
}

}  // namespace Zendra
