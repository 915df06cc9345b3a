/*
 * Screens follow the lobby through the static events and the status accessors, while a request
 * answers to the callback passed with it. The object itself holds two pieces of state, the status
 * and the handle of the request in progress. The events belong to the class, so they are shared by
 * the whole program and do not depend on a manager existing. A refused request can be answered on
 * the spot: CallbackFail logs the text and calls back with false.
 */
#pragma once
// The framework's multiplayer lobby on the networking layer: a lobby status machine, one match-making
// request at a time, static events for the lobby screens, the kick and load-play-scene messages, and a
// log line for every notification of the layer. Everything runs on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "services/net/NetworkLobbyManager.h"

namespace Vantor {

namespace EventEx = Zendra::EventEx;

class NetLobbyManager : public services::NetworkLobbyManager {
public:
    using NetConnection = services::NetConnection;
    using NetworkMessage = services::NetMessage;
    using MatchInfo = services::MatchInfo;
    using MatchInfoSnapshot = services::MatchInfoSnapshot;
    using NetworkID = services::NetworkID;

    // The bodies of these messages are empty, so the number alone tells them apart. Both ends of a
    // connection must use the same values.
    static constexpr std::uint16_t MsgKicked = 48;
    static constexpr std::uint16_t MsgLoadPlayScene = 57;

    enum class STATUS {
        NONE = 0,
        LOBBY = 1,
        MATCHING = 2,
        ROOM = 3,
        LOAD_GAME = 4,
        PLAY_GAME = 5,
        EXIT_GAME = 6
    };

    // The messages of the lobby: their type alone, with an empty body.
    struct KickMsg {};
    struct LoadPlaySceneMsg {};

    using DelegateOnStatus = EventEx::On<STATUS>;
    using MatchCallback = EventEx::On<bool, std::string, MatchInfo>;
    using ListCallback = EventEx::On<bool, std::string, std::vector<MatchInfoSnapshot>>;
    using BasicCallback = EventEx::On<bool, std::string>;

    // Type<> events carry no arguments, so a handler that needs details has to read them from the
    // manager. Only onChangedStatus and onRequesting pass a value along.
    static inline EventEx::Type<> onLobbyClientEnter;
    static inline EventEx::Type<> onLobbyClientExit;
    static inline EventEx::Type<> onLobbyClientDisconnect;
    static inline EventEx::Type<> onPlayerKicked;
    static inline EventEx::Type<> onLoadPlayScene;
    static inline DelegateOnStatus onChangedStatus;
    static inline EventEx::On<bool> onRequesting;

    // The layer's single network manager when it is a lobby manager, else none.
    static NetLobbyManager* singleton();
    static STATUS currentStatus();
    static bool RequestStatus(STATUS eStatus, EventEx::On<> onStatus);
    static std::string StatusName(STATUS eStatus);

    STATUS status() const { return m_eStatus; }
    // Busy means exactly that the handle is non-empty. Whatever ends a request must therefore
    // empty the handle, or the manager goes on reporting a request in progress.
    bool isRequestProcessing() const { return static_cast<bool>(m_coRequest); }
    int lobbySlotCount() const;

    void RequestStatusMatching(EventEx::On<bool> callback);
    void RequestCreateMatch(const std::string& szMatchName, unsigned uiMaxPlayer, MatchCallback callback);
    void RequestListMatches(int iPage, int iPageSize, ListCallback callback);
    void RequestJoinMatch(NetworkID networkId, MatchCallback callback);
    void RequestDestroyMatch(NetworkID networkId, int requestDomain, BasicCallback callback);
    void RequestExitMatch(BasicCallback callback);
    void ExitMatch(bool bHost, BasicCallback callback);
    void KickPlayer(NetConnection* conn);

    // Being const, it leaves the manager's own members alone. The error text travels through
    // szError, in the form that CallbackFail takes.
    bool PreCheckRequest(STATUS eStatusCondition, std::string& szError) const;
    bool StartRequest(const services::MatchRequestHandle& request);
    void FinishRequest(bool success);
    void CallbackFail(const std::string& szError, BasicCallback callback);
    // R is deduced from the callback's type, so the argument must already be an EventEx::On; a
    // bare lambda would not match. MatchCallback makes R a MatchInfo and ListCallback an empty
    // vector, while BasicCallback has no third argument and takes the overload above. R needs a
    // default constructor.
    template <class R>
    void CallbackFail(const std::string& szError, EventEx::On<bool, std::string, R> callback) {
        // Logging comes first, so the reason stands in the log ahead of anything the callback
        // does, including a new request.
        LogFail(szError);
        callback(false, szError, R{});
    }

    // The layer's notifications, each logged, then handled by the layer, with the lobby's additions.
    void OnMatchCreate(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo) override;
    void OnMatchJoined(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo) override;
    void OnDestroyMatch(bool success, const std::string& extendedInfo) override;
    void OnStartHost() override;
    void OnStopHost() override;
    void OnStartClient(NetConnection* conn) override;
    void OnStopClient() override;
    void OnLobbyStartHost() override;
    void OnLobbyStopHost() override;
    void OnLobbyStartClient(NetConnection* conn) override;
    void OnLobbyStopClient() override;
    void OnLobbyServerConnect(NetConnection* conn) override;
    void OnLobbyServerDisconnect(NetConnection* conn) override;
    void OnLobbyServerPlayersReady() override;
    void OnLobbyClientConnect(NetConnection* conn) override;
    void OnLobbyClientDisconnect(NetConnection* conn) override;
    void OnLobbyClientEnter() override;
    void OnLobbyClientExit() override;
    void OnLobbyClientSceneChanged(NetConnection* conn) override;
    void OnClientDisconnect(NetConnection* conn) override;
    void OnClientSceneChanged(NetConnection* conn) override;

protected:
    void OnDestroy() override;

private:
    // Private, so code outside can read the status or ask for another through RequestStatus, but
    // cannot set it directly.
    void setStatus(STATUS value);
    void KickedMessageHandler(const NetworkMessage& netMsg);
    void LoadPlaySceneMessageHandler(const NetworkMessage& netMsg);
    static void LogFail(const std::string& szError);
    static void LogConnectionError(NetConnection* conn);
    std::string PendingText() const;

    STATUS m_eStatus = STATUS::NONE;
    services::MatchRequestHandle m_coRequest;
};

}  // namespace Vantor
