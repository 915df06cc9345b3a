#pragma once
// A transport inside the process, for tests: the transports made on one InProcessNetwork reach each other
// by port, and what one sends the other receives at its next poll, as over a network. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "services/net/INetTransport.h"

namespace services {

class InProcessNetwork {
public:
    struct Link {
        int transport;
        NetConnectionId connection;
    };

    // Ports handed out for a listen on port 0.
    static constexpr std::uint16_t FIRST_FREE_PORT = 40000;

    int Register();
    void Unregister(int transport);
    std::uint16_t Listen(int transport, std::uint16_t port);
    NetConnectionId Connect(int transport, std::uint16_t port);
    bool Send(int transport, NetConnectionId connection, const std::vector<std::uint8_t>& bytes);
    // Ends the link of `connection`: both ends hear Disconnected when `notifyHere`, else only the other.
    void Disconnect(int transport, NetConnectionId connection, bool notifyHere);
    void CloseAll(int transport);
    std::vector<NetEvent> Take(int transport);

    // How many transports listen, connected links there are (for tests of clean-up).
    int linkCount() const { return static_cast<int>(m_links.size()) / 2; }

private:
    struct Endpoint {
        std::uint16_t listenPort = 0;
        NetConnectionId nextId = 1;
        std::vector<NetEvent> inbox;
    };
    // Key: (transport, connection) of one end; value: the other end.
    std::map<std::pair<int, NetConnectionId>, Link> m_links;
    std::map<int, Endpoint> m_endpoints;
    int m_nextTransport = 1;
    std::uint16_t m_nextPort = FIRST_FREE_PORT;
};

class InProcessTransport : public INetTransport {
public:
    explicit InProcessTransport(std::shared_ptr<InProcessNetwork> network);
    ~InProcessTransport() override;
    InProcessTransport(const InProcessTransport&) = delete;
    InProcessTransport& operator=(const InProcessTransport&) = delete;

    std::uint16_t Listen(const std::string& address, std::uint16_t port, int maxConnections) override;
    NetConnectionId Connect(const std::string& address, std::uint16_t port) override;
    bool Send(NetConnectionId connection, const std::vector<std::uint8_t>& bytes) override;
    void Disconnect(NetConnectionId connection) override;
    void Close() override;
    std::vector<NetEvent> Poll() override;

private:
    std::shared_ptr<InProcessNetwork> m_network;
    int m_id;
};

}  // namespace services
