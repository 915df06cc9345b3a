#pragma once
// The lobby's host-migration manager: logs each notification of the layer and passes it on unchanged,
// and offers the scene's exit action.
#include "services/net/NetworkMigrationManager.h"

namespace Vantor {

class NetMigrationManager : public services::NetworkMigrationManager {
public:
    using NetConnection = services::NetConnection;

    // Stops the lobby manager's client when there is a lobby manager.
    void OnClickExit();

    void OnAuthorityUpdated(const engine::Object* go, int connectionId, bool authorityState) override;
    void OnClientDisconnectedFromHost(NetConnection* conn, bool& changeSceneOption) override;
    void OnPeersUpdated(const std::vector<services::PeerInfoMessage>& peers) override;
    void OnServerHostShutdown() override;
    void OnServerReconnectObject(NetConnection* newConnection, const engine::Object* oldObject,
                                 int oldConnectionId) override;
    void OnServerReconnectPlayer(NetConnection* newConnection, const engine::Object* oldPlayer,
                                 int oldConnectionId, short playerControllerId) override;
    void OnServerReconnectPlayer(NetConnection* newConnection, const engine::Object* oldPlayer,
                                 int oldConnectionId, short playerControllerId,
                                 const std::vector<std::uint8_t>& extraMessageReader) override;
};

}  // namespace Vantor
