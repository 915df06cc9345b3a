/*
 * Runs the lobby from Update: transport events go to the server or the client handler, then the
 * match maker is pumped, then a scene change is looked for. Match-maker results enter through
 * OnMatchCreate and OnMatchJoined, whose default bodies start a host or a client. Hosting and
 * being a client exclude each other, and m_hosting and m_client decide which role an event belongs
 * to. Both stop methods clear the match state before they notify, so overrides see a manager that
 * is already outside the match.
 */
#include "services/net/NetworkLobbyManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/net/EnetTransport.h"
#include "services/net/HttpMatchMaker.h"

namespace services {

namespace {

// The lobby managers that woke, oldest first; the first alive one is the application's.
std::vector<engine::Ref<NetworkLobbyManager>>& Managers() {
    static std::vector<engine::Ref<NetworkLobbyManager>> managers;
    return managers;
}

void Warn(const std::string& text) {
    engine::Log::Write(engine::LogLevel::Warning, "NetworkLobbyManager: " + text);
}

}  // namespace

// Entries whose manager has died are pruned first, so the front is the oldest one alive; null when
// none is left.
NetworkLobbyManager* NetworkLobbyManager::singleton() {
    auto& managers = Managers();
    std::erase_if(managers, [](const auto& manager) { return !manager; });
    return managers.empty() ? nullptr : managers.front().get();
}

void NetworkLobbyManager::SetTransportFactory(std::function<std::unique_ptr<INetTransport>()> factory) {
    m_transportFactory = std::move(factory);
}

void NetworkLobbyManager::SetMatchMakerFactory(std::function<std::unique_ptr<IMatchMaker>()> factory) {
    m_matchMakerFactory = std::move(factory);
}

void NetworkLobbyManager::Awake() {
    m_settings = NetworkSettings::Load();
    Managers().push_back(this);
    // The application's network manager outlives the lobby scene: the play scene is loaded under it.
    if (engine::Engine* engine = engine::Engine::Current()) engine->DontDestroyOnLoad(entity());
    // Records the scene present at wake-up, so the first Update does not report it as a change.
    m_seenScene = activeSceneName();
}

void NetworkLobbyManager::OnDestroy() {
    // Silent: what is pending is dropped (no completion runs), the transport closes without events.
    m_matchMaker.reset();
    if (m_transport) m_transport->Close();
    m_transport.reset();
    m_client.reset();
    m_serverConnections.clear();
    std::erase_if(Managers(), [this](const auto& manager) { return !manager || manager.get() == this; });
}

// The pointer is borrowed from the connection table; null for an unknown id or a client that has
// already left.
NetConnection* NetworkLobbyManager::FindConnection(NetConnectionId connectionId) const {
    auto found = m_serverConnections.find(connectionId);
    return found == m_serverConnections.end() ? nullptr : found->second.get();
}

std::string NetworkLobbyManager::activeSceneName() const {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->activeSceneName() : std::string();
}

// Does nothing while a match maker exists. A factory that returns null leaves the manager without
// one.
void NetworkLobbyManager::StartMatchMaker() {
    if (m_matchMaker) return;
    if (m_matchMakerFactory)
        m_matchMaker = m_matchMakerFactory();
    else
        m_matchMaker =
            std::make_unique<HttpMatchMaker>(m_settings.matchMakerAddress, m_settings.requestTimeoutSeconds);
    // Gives the match maker a way to open the listening port on demand, so that a port can exist
    // before the match is created.
    if (m_matchMaker) m_matchMaker->SetHostPortSource([this] { return PrepareHost(); });
}

void NetworkLobbyManager::StopMatchMaker() {
    m_matchMaker.reset();
}

// Opens the listening transport ahead of hosting and returns its port, or 0 on failure or when
// already in a match. Repeated calls return the same port, so the one handed to the match maker is
// the one StartHost later uses.
std::uint16_t NetworkLobbyManager::PrepareHost() {
    if (m_hosting || m_client) return 0;
    if (m_transport && m_listenPort != 0) return m_listenPort;
    m_transport = m_transportFactory ? m_transportFactory()
                                     : std::make_unique<EnetTransport>(m_settings.connectTimeoutSeconds);
    // Zero is passed as the requested port, and the port Listen returns is the one kept; a
    // returned 0 counts as failure.
    m_listenPort = m_transport ? m_transport->Listen(m_settings.bindAddress, 0, m_settings.maxPlayers) : 0;
    if (m_listenPort == 0) {
        Warn("cannot listen on " + m_settings.bindAddress);
        m_transport.reset();
    }
    return m_listenPort;
}

// Closes a listener opened by PrepareHost that no match came to use. The guard keeps it from
// closing the transport of a running host or client.
void NetworkLobbyManager::ReleaseUnusedHost() {
    if (m_hosting || m_client || !m_transport) return;
    m_transport->Close();
    m_transport.reset();
    m_listenPort = 0;
}

// A failed creation closes the listener that the request may have opened.
void NetworkLobbyManager::OnMatchCreate(bool success, const std::string& extendedInfo,
                                        const MatchInfo& matchInfo) {
    if (success)
        StartHost(matchInfo);
    else
        ReleaseUnusedHost();
}

void NetworkLobbyManager::OnMatchJoined(bool success, const std::string& extendedInfo,
                                        const MatchInfo& matchInfo) {
    if (success) StartClient(matchInfo);
}

// At least one slot is made even for a maxPlayers of 0 or less, because StartHost writes slot 0
// unconditionally.
void NetworkLobbyManager::ResetSlots() {
    m_slots.assign(static_cast<std::size_t>(std::max(1, m_settings.maxPlayers)), LobbySlot{});
}

void NetworkLobbyManager::StartHost(const MatchInfo& matchInfo) {
    if (m_hosting || m_client || PrepareHost() == 0) {
        Warn("the match " + std::to_string(matchInfo.networkId) + " cannot be hosted");
        return;
    }
    m_hosting = true;
    m_matchInfo = matchInfo;
    ResetSlots();
    // The host's own player takes slot 0 with connection 0, so with maxPlayers 4 three slots are
    // left for clients.
    m_slots[0] = {true, true, 0};
    OnStartHost();
    OnLobbyStartHost();
    // The host's own player is in the room at once.
    m_inRoom = true;
    OnLobbyClientEnter();
}

// Connects to the host named by the match. The client object exists from here on, but the room is
// entered only when the host's MSG_LOBBY_ENTER arrives, which may be several frames later.
void NetworkLobbyManager::StartClient(const MatchInfo& matchInfo) {
    if (m_hosting || m_client) {
        Warn("already in a match; the join of " + std::to_string(matchInfo.networkId) + " is not followed");
        return;
    }
    // A listener left from an earlier host preparation is closed first, since the one transport
    // member is about to be replaced.
    ReleaseUnusedHost();
    m_transport = m_transportFactory ? m_transportFactory()
                                     : std::make_unique<EnetTransport>(m_settings.connectTimeoutSeconds);
    const NetConnectionId id = m_transport ? m_transport->Connect(matchInfo.address, matchInfo.port) : 0;
    if (id == 0) {
        Warn("cannot connect to " + matchInfo.address + ":" + std::to_string(matchInfo.port));
        m_transport.reset();
        return;
    }
    m_matchInfo = matchInfo;
    // The table is sized from the local maxPlayers, and ReadSlots accepts only tables of that same
    // size.
    ResetSlots();
    m_client = std::make_shared<NetConnection>(*m_transport, id);
    m_client->RegisterHandler(MSG_LOBBY_ENTER, [this](const NetMessage&) {
        // A repeated enter message is ignored, so OnLobbyClientEnter runs once per stay in the
        // room.
        if (m_inRoom) return;
        m_inRoom = true;
        OnLobbyClientEnter();
    });
    m_client->RegisterHandler(MSG_LOBBY_SLOTS, [this](const NetMessage& message) { ReadSlots(message); });
    OnStartClient(m_client.get());
    OnLobbyStartClient(m_client.get());
}

// Raises the exit notification only if the room was entered; a client stopped before its enter
// message gets none.
void NetworkLobbyManager::LeaveRoom() {
    if (!m_inRoom) return;
    m_inRoom = false;
    OnLobbyClientExit();
}

void NetworkLobbyManager::StopHost() {
    if (!m_hosting) return;
    // Cleared first, so a StopHost called from one of the notifications below returns at once.
    m_hosting = false;
    if (m_transport) m_transport->Close();
    m_transport.reset();
    m_listenPort = 0;
    m_serverConnections.clear();
    m_slots.clear();
    m_matchInfo.reset();
    LeaveRoom();
    OnStopHost();
    OnLobbyStopHost();
}

void NetworkLobbyManager::StopClient() {
    if (!m_client) return;
    // Kept alive while the notifications below run.
    std::shared_ptr<NetConnection> connection = std::move(m_client);
    // Has to come before the transport is reset, because the connection calls it through a plain
    // pointer. A connection already marked closed skips this.
    if (connection->isConnected()) connection->Disconnect();
    if (m_transport) m_transport->Close();
    m_transport.reset();
    m_slots.clear();
    m_matchInfo.reset();
    LeaveRoom();
    OnStopClient();
    OnLobbyStopClient();
}

void NetworkLobbyManager::ServerChangeScene(const std::string& sceneName) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->HasScene(sceneName)) {
        Warn("no scene '" + sceneName + "' to change to");
        return;
    }
    engine->LoadScene(sceneName);
}

void NetworkLobbyManager::OnLobbyServerDisconnect(NetConnection* conn) {
    if (!conn) return;
    // Frees the slot of the client that left. The host's slot carries connection 0 and stays
    // occupied as long as client ids are nonzero.
    for (auto& slot : m_slots)
        if (slot.occupied && slot.connection == conn->connectionId()) slot = {};
    BroadcastSlots();
}

void NetworkLobbyManager::OnLobbyServerPlayersReady() {
    ServerChangeScene(playScene);
}

// The client is stopped before OnLobbyClientDisconnect is raised, so client() is already null
// there and `conn` is the remaining way to reach the connection.
void NetworkLobbyManager::OnClientDisconnect(NetConnection* conn) {
    StopClient();
    OnLobbyClientDisconnect(conn);
}

void NetworkLobbyManager::OnClientSceneChanged(NetConnection* conn) {
    OnLobbyClientSceneChanged(conn);
}

// Sends the whole table, not a difference: a host with one client in four slots sends 1, 1, 0, 0.
void NetworkLobbyManager::BroadcastSlots() {
    if (!m_hosting) return;
    std::vector<std::uint8_t> table;
    for (const auto& slot : m_slots) table.push_back(slot.occupied ? 1 : 0);
    for (auto& [id, connection] : m_serverConnections) connection->Send(MSG_LOBBY_SLOTS, table);
}

void NetworkLobbyManager::ReadSlots(const NetMessage& message) {
    if (message.body.size() != m_slots.size()) {
        Warn("a slot table of " + std::to_string(message.body.size()) + " slots for " +
             std::to_string(m_slots.size()) + " is ignored");
        return;
    }
    // Clients learn only whether a slot is occupied; the server flag and connection id are reset
    // to their defaults.
    for (std::size_t i = 0; i < m_slots.size(); ++i) m_slots[i] = {message.body[i] != 0, false, 0};
}

void NetworkLobbyManager::Update() {
    if (m_transport) {
        // The transport may go (a stop in a notification): each event checks it again.
        std::vector<NetEvent> events = m_transport->Poll();
        for (auto& event : events) {
            if (!m_transport) break;
            // The role is tested anew for each event, since a notification may have stopped the
            // host or client. Events that arrive while a host is merely prepared match neither
            // branch and are dropped.
            if (m_hosting)
                HandleServerEvent(event);
            else if (m_client)
                HandleClientEvent(event);
        }
    }
    if (m_matchMaker) m_matchMaker->Update();
    const std::string scene = activeSceneName();
    if (scene != m_seenScene) {
        // Stored before notifying, so one scene change is reported once even if the handler stops
        // the match. A host has no client connection and is notified with null.
        m_seenScene = scene;
        if (m_client)
            OnClientSceneChanged(m_client.get());
        else if (m_hosting)
            OnLobbyClientSceneChanged(nullptr);
    }
}

void NetworkLobbyManager::HandleServerEvent(NetEvent& event) {
    switch (event.kind) {
        case NetEvent::Kind::Connected: {
            auto connection = std::make_shared<NetConnection>(*m_transport, event.connection);
            auto free =
                std::find_if(m_slots.begin(), m_slots.end(), [](const LobbySlot& s) { return !s.occupied; });
            // A client turned away is never put in m_serverConnections, so its later events find
            // no entry and are ignored.
            if (free == m_slots.end()) {
                Warn("the lobby is full; " + connection->ToString() + " is turned away");
                connection->Disconnect();
                return;
            }
            *free = {true, true, event.connection};
            m_serverConnections[event.connection] = connection;
            const auto index = static_cast<std::uint8_t>(free - m_slots.begin());
            // The newcomer learns its own slot before it receives the table, which already counts
            // it because the slot was filled above.
            connection->Send(MSG_LOBBY_ENTER, std::vector<std::uint8_t>{index});
            BroadcastSlots();
            OnLobbyServerConnect(connection.get());
            return;
        }
        case NetEvent::Kind::Received: {
            auto found = m_serverConnections.find(event.connection);
            if (found == m_serverConnections.end()) return;
            // This shared copy keeps the connection alive if a message handler stops the host and
            // clears the table.
            std::shared_ptr<NetConnection> connection = found->second;
            connection->HandleBytes(event.bytes);
            return;
        }
        case NetEvent::Kind::Disconnected: {
            auto found = m_serverConnections.find(event.connection);
            if (found == m_serverConnections.end()) return;
            std::shared_ptr<NetConnection> connection = found->second;
            // Removed before the notification, so the slot table broadcast from there goes only to
            // the clients that remain.
            m_serverConnections.erase(found);
            connection->MarkClosed(event.error);
            OnLobbyServerDisconnect(connection.get());
            return;
        }
    }
}

void NetworkLobbyManager::HandleClientEvent(NetEvent& event) {
    // Skips events that carry another connection's id, such as one left over from an earlier
    // client.
    if (event.connection != m_client->connectionId()) return;
    std::shared_ptr<NetConnection> connection = m_client;
    switch (event.kind) {
        case NetEvent::Kind::Connected:
            OnLobbyClientConnect(connection.get());
            return;
        case NetEvent::Kind::Received:
            connection->HandleBytes(event.bytes);
            return;
        case NetEvent::Kind::Disconnected: {
            connection->MarkClosed(event.error);
            // Only a loss with an error code counts as losing the host; an orderly close skips the
            // migration manager. The option it may set is not read afterwards, and the client is
            // stopped either way.
            if (event.error != 0 && m_migration) {
                bool changeScene = false;
                m_migration->OnClientDisconnectedFromHost(connection.get(), changeScene);
            }
            OnClientDisconnect(connection.get());
            return;
        }
    }
}

}  // namespace services
