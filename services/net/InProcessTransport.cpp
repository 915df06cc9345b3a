/*
 * Links transports through shared memory: an InProcessNetwork keeps an inbox for each registered
 * transport, and sending or closing puts events straight into the other end's inbox, to be fetched
 * by Take. A connection is two entries in m_links, one per end, added and removed together.
 * InProcessTransport registers itself and forwards its calls with its own number.
 */
#include "services/net/InProcessTransport.h"

namespace services {

int InProcessNetwork::Register() {
    const int id = m_nextTransport++;
    m_endpoints[id];
    return id;
}

// The links must go before the endpoint: a link left behind would let a later Send create the
// endpoint anew through operator[].
void InProcessNetwork::Unregister(int transport) {
    CloseAll(transport);
    m_endpoints.erase(transport);
}

// Gives 0 for an unknown transport, one already listening, or a port in use. Port 0 takes the next
// from a counter: 40000, then 40001.
std::uint16_t InProcessNetwork::Listen(int transport, std::uint16_t port) {
    auto endpoint = m_endpoints.find(transport);
    if (endpoint == m_endpoints.end() || endpoint->second.listenPort != 0) return 0;
    if (port == 0) port = m_nextPort++;
    for (auto& [id, other] : m_endpoints)
        if (other.listenPort == port) return 0;
    endpoint->second.listenPort = port;
    return port;
}

NetConnectionId InProcessNetwork::Connect(int transport, std::uint16_t port) {
    auto here = m_endpoints.find(transport);
    if (here == m_endpoints.end()) return 0;
    // Taken before a host is looked for, so that a failed attempt also has an id to report. Ids
    // count per endpoint: both ends of a link may be 1, hence the pair as key.
    const NetConnectionId local = here->second.nextId++;
    for (auto& [id, host] : m_endpoints) {
        // Without the test for 0, a connect to port 0 would match a transport that is not
        // listening.
        if (id == transport || host.listenPort == 0 || host.listenPort != port) continue;
        const NetConnectionId remote = host.nextId++;
        m_links[{transport, local}] = {id, remote};
        m_links[{id, remote}] = {transport, local};
        host.inbox.push_back({NetEvent::Kind::Connected, remote, 0, {}});
        here->second.inbox.push_back({NetEvent::Kind::Connected, local, 0, {}});
        return local;
    }
    // Nobody listens there: the attempt fails as a timed-out connection would.
    here->second.inbox.push_back({NetEvent::Kind::Disconnected, local, INetTransport::ERROR_TIMEOUT, {}});
    return local;
}

bool InProcessNetwork::Send(int transport, NetConnectionId connection,
                            const std::vector<std::uint8_t>& bytes) {
    auto link = m_links.find({transport, connection});
    if (link == m_links.end()) return false;
    m_endpoints[link->second.transport].inbox.push_back(
        {NetEvent::Kind::Received, link->second.connection, 0, bytes});
    return true;
}

void InProcessNetwork::Disconnect(int transport, NetConnectionId connection, bool notifyHere) {
    auto link = m_links.find({transport, connection});
    if (link == m_links.end()) return;
    // Copied because erasing the entry invalidates `link`.
    const Link other = link->second;
    m_links.erase(link);
    m_links.erase({other.transport, other.connection});
    // Queued behind whatever was sent earlier, so the other end still receives those bytes before
    // the close.
    m_endpoints[other.transport].inbox.push_back({NetEvent::Kind::Disconnected, other.connection, 0, {}});
    if (notifyHere) m_endpoints[transport].inbox.push_back({NetEvent::Kind::Disconnected, connection, 0, {}});
}

void InProcessNetwork::CloseAll(int transport) {
    std::vector<NetConnectionId> mine;
    // The ids are gathered first because Disconnect erases from m_links, which would break this
    // loop.
    for (auto& [end, other] : m_links)
        if (end.first == transport) mine.push_back(end.second);
    for (NetConnectionId connection : mine) Disconnect(transport, connection, false);
    auto endpoint = m_endpoints.find(transport);
    if (endpoint == m_endpoints.end()) return;
    endpoint->second.listenPort = 0;
    // Drops events not yet fetched, so nothing follows a close. The endpoint stays registered and
    // can listen again.
    endpoint->second.inbox.clear();
}

std::vector<NetEvent> InProcessNetwork::Take(int transport) {
    auto endpoint = m_endpoints.find(transport);
    if (endpoint == m_endpoints.end()) return {};
    std::vector<NetEvent> events;
    // The swap empties the inbox; what arrives while the caller handles these events waits for the
    // next Take.
    events.swap(endpoint->second.inbox);
    return events;
}

// m_id is set through m_network, as the parameter has been moved from; m_network must therefore
// stay declared before m_id.
InProcessTransport::InProcessTransport(std::shared_ptr<InProcessNetwork> network)
    : m_network(std::move(network)), m_id(m_network->Register()) {}

InProcessTransport::~InProcessTransport() {
    m_network->Unregister(m_id);
}

// The address and the connection limit are ignored; transports are told apart by port alone.
std::uint16_t InProcessTransport::Listen(const std::string&, std::uint16_t port, int) {
    return m_network->Listen(m_id, port);
}

NetConnectionId InProcessTransport::Connect(const std::string&, std::uint16_t port) {
    return m_network->Connect(m_id, port);
}

bool InProcessTransport::Send(NetConnectionId connection, const std::vector<std::uint8_t>& bytes) {
    return m_network->Send(m_id, connection, bytes);
}

void InProcessTransport::Disconnect(NetConnectionId connection) {
    m_network->Disconnect(m_id, connection, true);
}

void InProcessTransport::Close() {
    m_network->CloseAll(m_id);
}

std::vector<NetEvent> InProcessTransport::Poll() {
    return m_network->Take(m_id);
}

}  // namespace services
