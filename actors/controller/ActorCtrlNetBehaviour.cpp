/*
 * Logs the lifecycle steps with the entity's name, gathers the actor's components on waking, and
 * passes the networking notifications on to the base class.
 */
#include "actors/controller/ActorCtrlNetBehaviour.h"

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"

namespace Zendra {

void ActorCtrlNetBehaviour::LogStep(const char* step) const {
    Debug::Log(std::string("ActorCtrlNetBehaviour.") + step + " - " + entity()->name(), this);
}

void ActorCtrlNetBehaviour::Awake() {
    LogStep("Awake()");
    // Until this has run the parts list no components, so InitActor would store the data but hand
    // it to none of them.
    m_parts.Gather(entity());
}

void ActorCtrlNetBehaviour::OnEnable() {
    LogStep("OnEnable()");
}

void ActorCtrlNetBehaviour::Start() {
    LogStep("Start()");
}

void ActorCtrlNetBehaviour::OnStartServer() {
    LogStep("OnStartServer()");
    // The step is logged before the base acts, so it precedes whatever the base does; the other
    // notifications keep this order.
    NetworkBehaviour::OnStartServer();
}

void ActorCtrlNetBehaviour::OnStartClient() {
    LogStep("OnStartClient()");
    NetworkBehaviour::OnStartClient();
}

void ActorCtrlNetBehaviour::OnStartLocalPlayer() {
    LogStep("OnStartLocalPlayer()");
    NetworkBehaviour::OnStartLocalPlayer();
}

void ActorCtrlNetBehaviour::OnStartAuthority() {
    LogStep("OnStartAuthority()");
    NetworkBehaviour::OnStartAuthority();
}

void ActorCtrlNetBehaviour::OnStopAuthority() {
    LogStep("OnStopAuthority()");
    NetworkBehaviour::OnStopAuthority();
}

}  // namespace Zendra
