#pragma once
// The actor's controller as a lobby player: the same contract as the pooled controller, on the networking
// layer's lobby-player component, whose state (slot, ready) it sends as its own. It logs its wake.
#include "actors/controller/ActorParts.h"
#include "services/net/NetworkLobbyPlayer.h"

namespace Zendra {

class ActorCtrlNetLobby : public ActorControllerOn<services::NetworkLobbyPlayer> {
public:
    engine::Transform* transform() override { return services::NetworkLobbyPlayer::transform(); }

protected:
    void Awake() override;
};

}  // namespace Zendra
