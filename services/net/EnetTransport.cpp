/*
 * Carries connections over a single ENet host, made by either Listen or Connect and kept until
 * Close, so a second Listen or Connect returns 0 before that. Adopt gives a peer its id, stored
 * both in m_peers and in the peer's data pointer, which lets Poll get from an ENet event back to
 * the id. Disconnect notes the id in m_closedHere, and Poll uses that note to report an orderly
 * end rather than a lost peer.
 */
#include "services/net/EnetTransport.h"

#include <enet/enet.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "engine/Log.h"

namespace services {

namespace {

// The data of a disconnect this side asked for, so that the other side tells it from a lost peer.
constexpr enet_uint32 ORDERLY_CLOSE = 1;

// The outcome of the first call is kept for the process: after a failed start, later calls return
// false without another try.
bool InitializeEnet() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = enet_initialize() == 0;
        if (ready)
            std::atexit(enet_deinitialize);
        else
            engine::Log::Write(engine::LogLevel::Error, "EnetTransport: the network library cannot start");
    });
    return ready;
}

bool ToAddress(const std::string& text, std::uint16_t port, ENetAddress& address) {
    address.port = port;
    if (text.empty() || text == "0.0.0.0") {
        address.host = ENET_HOST_ANY;
        return true;
    }
    if (enet_address_set_host_ip(&address, text.c_str()) == 0) return true;
    engine::Log::Write(engine::LogLevel::Error, "EnetTransport: '" + text + "' is not an IPv4 address");
    return false;
}

// Gives 0 for a peer that Adopt has not numbered, since m_nextId starts at 1 and the data pointer
// is then null.
NetConnectionId IdOf(const ENetPeer* peer) {
    return static_cast<NetConnectionId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

}  // namespace

EnetTransport::EnetTransport(double connectTimeoutSeconds) : m_timeoutSeconds(connectTimeoutSeconds) {}

EnetTransport::~EnetTransport() {
    Close();
}

std::uint16_t EnetTransport::Listen(const std::string& address, std::uint16_t port, int maxConnections) {
    if (m_host || !InitializeEnet()) return 0;
    ENetAddress bind{};
    if (!ToAddress(address, port, bind)) return 0;
    m_host = enet_host_create(&bind, maxConnections > 0 ? static_cast<size_t>(maxConnections) : 1, 1, 0, 0);
    if (!m_host) {
        engine::Log::Write(engine::LogLevel::Error,
                           "EnetTransport: cannot listen on " + address + ":" + std::to_string(port));
        return 0;
    }
    // Read back from the host because a request for port 0 leaves the choice to the system.
    return m_host->address.port;
}

NetConnectionId EnetTransport::Connect(const std::string& address, std::uint16_t port) {
    if (m_host || !InitializeEnet()) return 0;
    ENetAddress remote{};
    if (!ToAddress(address, port, remote) || remote.host == ENET_HOST_ANY) return 0;
    m_host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!m_host) return 0;
    ENetPeer* peer = enet_host_connect(m_host, &remote, 1, 0);
    if (!peer) {
        Close();
        return 0;
    }
    return Adopt(peer);
}

NetConnectionId EnetTransport::Adopt(ENetPeer* peer) {
    const NetConnectionId id = m_nextId++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    m_peers[id] = peer;
    ApplyTimeout(peer);
    return id;
}

// With 5.0 seconds the limit is 5000 ms and the minimum 2500 ms; zero or a negative setting also
// gives 5000. The minimum is kept at 1 or more because ENet reads 0 as "use the default".
void EnetTransport::ApplyTimeout(ENetPeer* peer) const {
    const auto limit = static_cast<enet_uint32>(m_timeoutSeconds > 0 ? m_timeoutSeconds * 1000 : 5000);
    enet_peer_timeout(peer, 0, limit / 2 > 0 ? limit / 2 : 1, limit);
}

bool EnetTransport::Send(NetConnectionId connection, const std::vector<std::uint8_t>& bytes) {
    auto peer = m_peers.find(connection);
    if (peer == m_peers.end() || peer->second->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return false;
    // ENet takes the packet over only when the send succeeds; after a failure it is still ours to
    // destroy.
    if (enet_peer_send(peer->second, 0, packet) < 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Disconnect(NetConnectionId connection) {
    auto peer = m_peers.find(connection);
    if (peer == m_peers.end()) return;
    // ENet's event for a close begun here does not carry ORDERLY_CLOSE, so the id is remembered
    // for Poll.
    m_closedHere.push_back(connection);
    enet_peer_disconnect_later(peer->second, ORDERLY_CLOSE);
}

void EnetTransport::Close() {
    if (!m_host) return;
    // Disconnecting at once raises no event, which is why both lists can be dropped below.
    for (auto& [id, peer] : m_peers) enet_peer_disconnect_now(peer, ORDERLY_CLOSE);
    enet_host_flush(m_host);
    enet_host_destroy(m_host);
    m_host = nullptr;
    m_peers.clear();
    m_closedHere.clear();
}

std::vector<NetEvent> EnetTransport::Poll() {
    std::vector<NetEvent> events;
    if (!m_host) return events;
    ENetEvent event;
    while (m_host && enet_host_service(m_host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                NetConnectionId id = IdOf(event.peer);
                // A peer from Connect already has its id; one without is a client that has just
                // reached a listening host.
                if (id == 0) id = Adopt(event.peer);
                events.push_back({NetEvent::Kind::Connected, id, 0, {}});
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                NetEvent received{NetEvent::Kind::Received, IdOf(event.peer), 0, {}};
                // The bytes are copied out first, as the packet is destroyed on the next line.
                received.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
                if (received.connection != 0) events.push_back(std::move(received));
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const NetConnectionId id = IdOf(event.peer);
                if (id == 0) break;
                bool here = false;
                for (auto it = m_closedHere.begin(); it != m_closedHere.end(); ++it)
                    if (*it == id) {
                        here = true;
                        m_closedHere.erase(it);
                        break;
                    }
                const int error = here || event.data == ORDERLY_CLOSE ? 0 : ERROR_TIMEOUT;
                m_peers.erase(id);
                // ENet reuses peer slots. A stale id left here would make the next client in this
                // slot look already adopted.
                event.peer->data = nullptr;
                events.push_back({NetEvent::Kind::Disconnected, id, error, {}});
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return events;
}

}  // namespace services
