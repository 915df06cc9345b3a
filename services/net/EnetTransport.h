#pragma once
// The transport over ENet's reliable UDP: one ENet host per transport, channel 0, every packet reliable.
#include <map>
#include <memory>

#include "services/net/INetTransport.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace services {

class EnetTransport : public INetTransport {
public:
    // `connectTimeoutSeconds` bounds both a connection attempt and a silent peer.
    explicit EnetTransport(double connectTimeoutSeconds = 5.0);
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    std::uint16_t Listen(const std::string& address, std::uint16_t port, int maxConnections) override;
    NetConnectionId Connect(const std::string& address, std::uint16_t port) override;
    bool Send(NetConnectionId connection, const std::vector<std::uint8_t>& bytes) override;
    void Disconnect(NetConnectionId connection) override;
    void Close() override;
    std::vector<NetEvent> Poll() override;

private:
    NetConnectionId Adopt(ENetPeer* peer);
    void ApplyTimeout(ENetPeer* peer) const;

    double m_timeoutSeconds;
    ENetHost* m_host = nullptr;
    std::map<NetConnectionId, ENetPeer*> m_peers;
    // Connections closed here whose Disconnected is still to be handed over.
    std::vector<NetConnectionId> m_closedHere;
    NetConnectionId m_nextId = 1;
};

}  // namespace services
