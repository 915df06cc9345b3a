#pragma once
// The networking layer's lobby manager: one per application. It owns the transport (a host listens, a
// client connects to its host), the lobby slots, the current match and the match-making client, pumps
// them once a frame on the main thread, and raises its notifications as virtual calls whose base
// bodies are the layer's default handling.
//
// Between host and clients the layer speaks two messages of its own: MSG_LOBBY_ENTER (the host placed
// the client in a slot, body: the slot's index) and MSG_LOBBY_SLOTS (the host's slot table, body: one
// byte per slot, 1 when occupied).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/net/IMatchMaker.h"
#include "services/net/INetTransport.h"
#include "services/net/NetConnection.h"
#include "services/net/NetworkMigrationManager.h"
#include "services/net/NetworkSettings.h"

namespace services {

// One lobby slot; empty while free. On the host every occupied slot runs on the server side.
struct LobbySlot {
    bool occupied = false;
    bool isServer = false;
    // The client's connection on the host (0 for the host's own player and on clients).
    NetConnectionId connection = 0;
};

class NetworkLobbyManager : public engine::Component {
public:
    static constexpr std::uint16_t MSG_LOBBY_ENTER = 1;
    static constexpr std::uint16_t MSG_LOBBY_SLOTS = 2;

    // The first lobby manager that woke and still lives.
    static NetworkLobbyManager* singleton();

    // Settings (read from the data folder when the manager wakes); changes apply to the next start.
    NetworkSettings& settings() { return m_settings; }
    // What makes a transport (ENet by default) and a match-making client (HTTP to the settings' address).
    void SetTransportFactory(std::function<std::unique_ptr<INetTransport>()> factory);
    void SetMatchMakerFactory(std::function<std::unique_ptr<IMatchMaker>()> factory);
    void SetMigrationManager(NetworkMigrationManager* manager) { m_migration = manager; }

    std::string playScene;

    const std::vector<LobbySlot>& lobbySlots() const { return m_slots; }
    // The match being hosted or joined; none outside one.
    const std::optional<MatchInfo>& matchInfo() const { return m_matchInfo; }
    IMatchMaker* matchMaker() const { return m_matchMaker.get(); }
    bool isHosting() const { return m_hosting; }
    // The port the host listens on; 0 when not listening.
    std::uint16_t listenPort() const { return m_listenPort; }
    // The client's connection to its host; none on a host and outside a match.
    NetConnection* client() const { return m_client.get(); }
    // A client's connection on the host.
    NetConnection* FindConnection(NetConnectionId connectionId) const;
    std::string activeSceneName() const;

    void StartMatchMaker();
    void StopMatchMaker();
    void StopHost();
    void StopClient();
    // The host loads `sceneName` (nothing for a scene the engine does not know).
    void ServerChangeScene(const std::string& sceneName);

    // Notifications; the base bodies are the default handling.
    virtual void OnMatchCreate(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo);
    virtual void OnMatchJoined(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo);
    virtual void OnDestroyMatch(bool success, const std::string& extendedInfo) {}
    virtual void OnStartHost() {}
    virtual void OnStopHost() {}
    virtual void OnStartClient(NetConnection* conn) {}
    virtual void OnStopClient() {}
    virtual void OnLobbyStartHost() {}
    virtual void OnLobbyStopHost() {}
    virtual void OnLobbyStartClient(NetConnection* conn) {}
    virtual void OnLobbyStopClient() {}
    virtual void OnLobbyServerConnect(NetConnection* conn) {}
    virtual void OnLobbyServerDisconnect(NetConnection* conn);
    virtual void OnLobbyServerPlayersReady();
    virtual void OnLobbyClientConnect(NetConnection* conn) {}
    virtual void OnLobbyClientDisconnect(NetConnection* conn) {}
    virtual void OnLobbyClientEnter() {}
    virtual void OnLobbyClientExit() {}
    virtual void OnLobbyClientSceneChanged(NetConnection* conn) {}
    virtual void OnClientDisconnect(NetConnection* conn);
    virtual void OnClientSceneChanged(NetConnection* conn);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::uint16_t PrepareHost();
    void ReleaseUnusedHost();
    void StartHost(const MatchInfo& matchInfo);
    void StartClient(const MatchInfo& matchInfo);
    void LeaveRoom();
    void HandleServerEvent(NetEvent& event);
    void HandleClientEvent(NetEvent& event);
    void BroadcastSlots();
    void ReadSlots(const NetMessage& message);
    void ResetSlots();

    NetworkSettings m_settings;
    std::function<std::unique_ptr<INetTransport>()> m_transportFactory;
    std::function<std::unique_ptr<IMatchMaker>()> m_matchMakerFactory;
    engine::Ref<NetworkMigrationManager> m_migration;

    std::unique_ptr<IMatchMaker> m_matchMaker;
    std::unique_ptr<INetTransport> m_transport;
    std::uint16_t m_listenPort = 0;
    bool m_hosting = false;
    bool m_inRoom = false;
    std::shared_ptr<NetConnection> m_client;
    std::map<NetConnectionId, std::shared_ptr<NetConnection>> m_serverConnections;
    std::vector<LobbySlot> m_slots;
    std::optional<MatchInfo> m_matchInfo;
    std::string m_seenScene;
};

}  // namespace services
