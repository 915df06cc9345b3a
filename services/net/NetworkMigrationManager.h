#pragma once
// The networking layer's host-migration manager: the notifications a host migration would raise. Nothing
// in this system migrates a host; the layer raises only the loss of the host (a client's connection to
// its host lost without an orderly close), and the subclasses log and pass the rest on.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "services/net/NetConnection.h"

namespace services {

struct PeerInfoMessage {
    NetConnectionId connectionId = 0;
    bool isHost = false;
};

class NetworkMigrationManager : public engine::Component {
public:
    virtual void OnAuthorityUpdated(const engine::Object* go, int connectionId, bool authorityState) {}
    virtual void OnClientDisconnectedFromHost(NetConnection* conn, bool& changeSceneOption) {}
    virtual void OnPeersUpdated(const std::vector<PeerInfoMessage>& peers) {}
    virtual void OnServerHostShutdown() {}
    virtual void OnServerReconnectObject(NetConnection* newConnection, const engine::Object* oldObject,
                                         int oldConnectionId) {}
    virtual void OnServerReconnectPlayer(NetConnection* newConnection, const engine::Object* oldPlayer,
                                         int oldConnectionId, short playerControllerId) {}
    virtual void OnServerReconnectPlayer(NetConnection* newConnection, const engine::Object* oldPlayer,
                                         int oldConnectionId, short playerControllerId,
                                         const std::vector<std::uint8_t>& extraMessageReader) {}
};

}  // namespace services
