/*
 * Tracks the player's way through match-making, room and play scene as one status, and admits one
 * match request at a time. A request method checks the status and the pending request, asks the
 * match maker, and stores the returned handle. When the answer arrives, the caller's callback runs
 * first and the handle is cleared after it. RequestStatusMatching has to come before creating,
 * listing or joining, since it starts the match maker and sets the status they need. Entering a
 * room sets ROOM, which destroying and leaving a match require. Network notifications are logged,
 * and some of them also move the status or raise events.
 */
#include "actors/lobby/NetLobbyManager.h"

#include "core/log/DebugEmpty.h"
#include "engine/text/Format.h"

namespace Vantor {

using Zendra::Debug;

namespace {

std::string ConnectionText(const services::NetConnection* conn) {
    return conn ? conn->ToString() : "Null";
}

}  // namespace

NetLobbyManager* NetLobbyManager::singleton() {
    // The cast gives null both when no manager exists and when the active one is of another class,
    // so callers have to test the result.
    return dynamic_cast<NetLobbyManager*>(services::NetworkLobbyManager::singleton());
}

NetLobbyManager::STATUS NetLobbyManager::currentStatus() {
    NetLobbyManager* manager = singleton();
    return manager ? manager->status() : STATUS::NONE;
}

bool NetLobbyManager::RequestStatus(STATUS eStatus, EventEx::On<> onStatus) {
    if (singleton()) return true;
    if (eStatus != STATUS::NONE) return false;
    onStatus();
    return true;
}

std::string NetLobbyManager::StatusName(STATUS eStatus) {
    switch (eStatus) {
        case STATUS::NONE:
            return "NONE";
        case STATUS::LOBBY:
            return "LOBBY";
        case STATUS::MATCHING:
            return "MATCHING";
        case STATUS::ROOM:
            return "ROOM";
        case STATUS::LOAD_GAME:
            return "LOAD_GAME";
        case STATUS::PLAY_GAME:
            return "PLAY_GAME";
        case STATUS::EXIT_GAME:
            return "EXIT_GAME";
    }
    // A value without a case above is shown as its number, so the log still tells which one it
    // was.
    return std::to_string(static_cast<int>(eStatus));
}

void NetLobbyManager::setStatus(STATUS value) {
    // Setting the current status again is silent: no log line and no onChangedStatus.
    if (value == m_eStatus) return;
    // Stored before the event, so a listener that reads the status already sees the new value.
    m_eStatus = value;
    Debug::LogFormat("STATUS is changed to [<color=#ffff00ff>{0}</color>]", StatusName(value));
    onChangedStatus(value);
}

int NetLobbyManager::lobbySlotCount() const {
    int count = 0;
    // The slot list can hold empty places, so its size is not the player count: three slots with
    // one occupied give 1.
    for (const auto& slot : lobbySlots()) count += slot.occupied ? 1 : 0;
    return count;
}

std::string NetLobbyManager::PendingText() const {
    return m_coRequest ? m_coRequest->ToString() : "null";
}

bool NetLobbyManager::PreCheckRequest(STATUS eStatusCondition, std::string& szError) const {
    // The pending request is tested before the status, so its message wins when both conditions
    // fail. In status LOBBY with nothing pending, a request that needs MATCHING gets "only
    // available in 'MATCHING', current status is 'LOBBY'."
    if (m_coRequest) {
        szError = engine::FormatArgs("previous request({0}) is not yet finished.", PendingText());
        return false;
    }
    if (m_eStatus == eStatusCondition) {
        szError.clear();
        return true;
    }
    szError = engine::FormatArgs("only available in '{0}', current status is '{1}'.",
                                 StatusName(eStatusCondition), StatusName(m_eStatus));
    return false;
}

// Makes the handle the pending request and announces it through onRequesting(true). A null handle
// is refused and leaves the pending request as it was; the caller must then report the failure,
// because no request was stored.
bool NetLobbyManager::StartRequest(const services::MatchRequestHandle& request) {
    if (!request) {
        Debug::LogError("StartRequest(null) is failed!! - null request");
        return false;
    }
    if (m_coRequest) {
        Debug::LogWarningFormat("StartRequest({0}) - previous request({1}) is not yet finished.",
                                request->ToString(), PendingText());
        // This false answers the true sent for the request being replaced, so listeners hear the
        // old one end before the new one begins.
        onRequesting(false);
    }
    m_coRequest = request;
    onRequesting(true);
    return true;
}

// The outcome is not used: success and failure both free the place for the next request. The
// handle is dropped before the event, so a listener may start a new request from
// onRequesting(false).
void NetLobbyManager::FinishRequest(bool) {
    m_coRequest.reset();
    onRequesting(false);
}

void NetLobbyManager::LogFail(const std::string& szError) {
    Debug::LogError(szError);
}

void NetLobbyManager::CallbackFail(const std::string& szError, BasicCallback callback) {
    LogFail(szError);
    callback(false, szError);
}

void NetLobbyManager::RequestStatusMatching(EventEx::On<bool> callback) {
    // Unlike the other requests this one accepts any status, but it still refuses while a request
    // is pending, so the status does not change under a running request.
    if (m_coRequest) {
        Debug::LogErrorFormat(
            "RequestStatusMatching({0}) is failed. previous request({1}) is not yet finished.",
            EventEx::ToLogString(callback), PendingText());
        callback(false);
        return;
    }
    if (m_eStatus != STATUS::MATCHING) {
        // The match maker is started before the status changes, so a listener that reacts to
        // MATCHING by sending a request comes after the start. When the status is MATCHING
        // already, nothing is started again and the callback still hears true.
        StartMatchMaker();
        setStatus(STATUS::MATCHING);
    }
    callback(true);
}

void NetLobbyManager::RequestCreateMatch(const std::string& szMatchName, unsigned uiMaxPlayer,
                                         MatchCallback callback) {
    std::string szError;
    if (!PreCheckRequest(STATUS::MATCHING, szError)) {
        // The error is argument 0 although the text prints it last; the numbers in the braces, not
        // the order in the text, pick the arguments.
        CallbackFail(engine::FormatArgs("RequestCreateMatch('{1}', '{2}') is failed!! : '{0}'.", szError,
                                        szMatchName, uiMaxPlayer),
                     callback);
        return;
    }
    // Prepared once for the two failures below: no match maker, and a request that gives no
    // handle.
    const std::string noClient = engine::FormatArgs("RequestCreateMatch({0}, {1}, {2}) is failed.",
                                                    szMatchName, uiMaxPlayer, EventEx::ToLogString(callback));
    if (!matchMaker()) {
        CallbackFail(noClient + " error matchMaker is null.", callback);
        return;
    }
    auto request = matchMaker()->CreateMatch(
        szMatchName, uiMaxPlayer, true, "", "", "", 0, 0,
        [this, callback](bool success, const std::string& extendedInfo, const MatchInfo& matchInfo) {
            // The manager's own handling comes first, so the base class has processed the match
            // before the caller hears of it.
            OnMatchCreate(success, extendedInfo, matchInfo);
            callback(success, extendedInfo, matchInfo);
            // Cleared only after the callback, so the request still counts as pending while the
            // caller handles the result. A follow-up request belongs after onRequesting(false),
            // since PreCheckRequest refuses it until then.
            FinishRequest(success);
        });
    // Without a handle there is no pending request to wait for, so the caller is told of the
    // failure here.
    if (!StartRequest(request)) CallbackFail(noClient + " error the request returned no handle.", callback);
}

void NetLobbyManager::RequestListMatches(int iPage, int iPageSize, ListCallback callback) {
    std::string szError;
    // Listing needs MATCHING too, so a list cannot be refreshed from inside a room.
    if (!PreCheckRequest(STATUS::MATCHING, szError)) {
        CallbackFail(engine::FormatArgs("RequestListMatches('{1}', '{2}') is failed!! : '{0}'.", szError,
                                        iPage, iPageSize),
                     callback);
        return;
    }
    const std::string noClient = engine::FormatArgs("RequestListMatches({0}, {1}, {2}) is failed.", iPage,
                                                    iPageSize, EventEx::ToLogString(callback));
    if (!matchMaker()) {
        CallbackFail(noClient + " error matchMaker is null.", callback);
        return;
    }
    auto request = matchMaker()->ListMatches(iPage, iPageSize, "", true, 0, 0,
                                             [this, callback](bool success, const std::string& extendedInfo,
                                                              const std::vector<MatchInfoSnapshot>& list) {
                                                 // A list changes nothing in the manager, so the
                                                 // result goes straight to the caller with no
                                                 // handling of its own before it.
                                                 callback(success, extendedInfo, list);
                                                 FinishRequest(success);
                                             });
    if (!StartRequest(request)) CallbackFail(noClient + " error the request returned no handle.", callback);
}

void NetLobbyManager::RequestJoinMatch(NetworkID networkId, MatchCallback callback) {
    std::string szError;
    if (!PreCheckRequest(STATUS::MATCHING, szError)) {
        CallbackFail(engine::FormatArgs("RequestJoinMatch('{1}') is failed!! : '{0}'.", szError, networkId),
                     callback);
        return;
    }
    const std::string noClient = engine::FormatArgs("RequestJoinMatch({0}) is failed.", networkId);
    if (!matchMaker()) {
        CallbackFail(noClient + " error matchMaker is null.", callback);
        return;
    }
    auto request = matchMaker()->JoinMatch(
        networkId, "", "", "", 0, 0,
        [this, callback](bool success, const std::string& extendedInfo, const MatchInfo& matchInfo) {
            // Joining follows the same order as creating: base handling, the caller's callback,
            // then the release of the pending request. The ROOM status is not set here but in
            // OnLobbyClientEnter.
            OnMatchJoined(success, extendedInfo, matchInfo);
            callback(success, extendedInfo, matchInfo);
            FinishRequest(success);
        });
    if (!StartRequest(request)) CallbackFail(noClient + " error the request returned no handle.", callback);
}

void NetLobbyManager::RequestDestroyMatch(NetworkID networkId, int requestDomain, BasicCallback callback) {
    std::string szError;
    // Destroying is tied to ROOM, where creating, listing and joining are tied to MATCHING; the
    // two groups are never available in the same status.
    if (!PreCheckRequest(STATUS::ROOM, szError)) {
        CallbackFail(engine::FormatArgs("RequestDestroyMatch('{1}', '{2}') is failed!! : '{0}'.", szError,
                                        networkId, requestDomain),
                     callback);
        return;
    }
    const std::string noClient = engine::FormatArgs("RequestDestroyMatch({0}, {1}, {2}) is failed.",
                                                    networkId, requestDomain, EventEx::ToLogString(callback));
    if (!matchMaker()) {
        CallbackFail(noClient + " error matchMaker is null.", callback);
        return;
    }
    auto request = matchMaker()->DestroyMatch(
        networkId, requestDomain, [this, callback](bool success, const std::string& extendedInfo) {
            // As with the other requests, the pending handle outlives the callback.
            // RequestExitMatch relies on this path and leaves the room from within that callback.
            OnDestroyMatch(success, extendedInfo);
            callback(success, extendedInfo);
            FinishRequest(success);
        });
    if (!StartRequest(request)) CallbackFail(noClient + " error the request returned no handle.", callback);
}

// Leaves the room, destroying the match first when nobody else is in it. With two or more occupied
// slots the match is kept for the others and only this side stops.
void NetLobbyManager::RequestExitMatch(BasicCallback callback) {
    std::string szError;
    if (!PreCheckRequest(STATUS::ROOM, szError)) {
        CallbackFail(engine::FormatArgs("RequestExitMatch('{1}') is failed!! : '{0}'.", szError,
                                        EventEx::ToLogString(callback)),
                     callback);
        return;
    }
    bool bHost = false;
    // One occupied slot marked as server is enough to choose StopHost over StopClient. It is
    // worked out before the destroy request, and the callback carries the value along rather than
    // reading the slots again later.
    for (const auto& slot : lobbySlots()) bHost = bHost || (slot.occupied && slot.isServer);
    // Without a match of the match-making service there is nothing to destroy first.
    if (lobbySlotCount() < 2 && matchInfo()) {
        // The result of the destroy is ignored on purpose of leaving: the room is left even if the
        // match could not be destroyed. The status check inside passes again, since nothing has
        // changed since the one above.
        RequestDestroyMatch(matchInfo()->networkId, 0, [this, bHost, callback](bool, const std::string&) {
            ExitMatch(bHost, callback);
        });
        return;
    }
    ExitMatch(bHost, callback);
}

void NetLobbyManager::ExitMatch(bool bHost, BasicCallback callback) {
    if (bHost)
        StopHost();
    else
        StopClient();
    // Reports success once the stop call has returned; the LOBBY status comes separately, through
    // OnLobbyClientExit.
    callback(true, "");
}

void NetLobbyManager::KickPlayer(NetConnection* conn) {
    // Only a message is sent; the connection is closed by the receiving side, in
    // KickedMessageHandler. A null connection is ignored.
    if (conn) conn->Send(MsgKicked);
}

void NetLobbyManager::KickedMessageHandler(const NetworkMessage& netMsg) {
    // The connection is closed before the event, so listeners of onPlayerKicked run after the
    // disconnect was asked for.
    if (netMsg.conn) netMsg.conn->Disconnect();
    onPlayerKicked.Call();
}

void NetLobbyManager::LoadPlaySceneMessageHandler(const NetworkMessage&) {
    Debug::Log("LoadPlaySceneMessageHandler");
    // The message only raises the event and leaves the status alone; PLAY_GAME follows in
    // OnLobbyClientSceneChanged, once the play scene is the active one.
    onLoadPlayScene.Call();
}

void NetLobbyManager::LogConnectionError(NetConnection* conn) {
    // An error code of 0 counts as no error, so an ordinary disconnect adds no error line.
    if (conn && conn->lastError() != 0)
        Debug::LogErrorFormat("{0} has an error: {1}", ConnectionText(conn), conn->lastError());
}

void NetLobbyManager::OnDestroy() {
    // Drops the pending handle without onRequesting(false), so listeners are not called while the
    // manager is being destroyed.
    m_coRequest.reset();
    services::NetworkLobbyManager::OnDestroy();
}

void NetLobbyManager::OnMatchCreate(bool success, const std::string& extendedInfo,
                                    const MatchInfo& matchInfo) {
    Debug::LogFormat("OnMatchCreate({0}, {1}, {2})", success, extendedInfo, matchInfo.networkId);
    services::NetworkLobbyManager::OnMatchCreate(success, extendedInfo, matchInfo);
}

void NetLobbyManager::OnMatchJoined(bool success, const std::string& extendedInfo,
                                    const MatchInfo& matchInfo) {
    Debug::LogFormat("OnMatchJoined({0}, {1}, {2})", success, extendedInfo, matchInfo.networkId);
    services::NetworkLobbyManager::OnMatchJoined(success, extendedInfo, matchInfo);
}

void NetLobbyManager::OnDestroyMatch(bool success, const std::string& extendedInfo) {
    Debug::LogFormat("OnDestroyMatch({0}, {1})", success, extendedInfo);
    services::NetworkLobbyManager::OnDestroyMatch(success, extendedInfo);
}

void NetLobbyManager::OnStartHost() {
    Debug::Log("OnStartHost()");
    services::NetworkLobbyManager::OnStartHost();
}

void NetLobbyManager::OnStopHost() {
    Debug::Log("OnStopHost()");
    services::NetworkLobbyManager::OnStopHost();
}

void NetLobbyManager::OnStartClient(NetConnection* conn) {
    Debug::LogFormat("OnStartClient({0})", ConnectionText(conn));
    services::NetworkLobbyManager::OnStartClient(conn);
}

void NetLobbyManager::OnStopClient() {
    Debug::Log("OnStopClient()");
    services::NetworkLobbyManager::OnStopClient();
}

void NetLobbyManager::OnLobbyStartHost() {
    Debug::Log("OnLobbyStartHost()");
    services::NetworkLobbyManager::OnLobbyStartHost();
}

void NetLobbyManager::OnLobbyStopHost() {
    Debug::Log("OnLobbyStopHost()");
    services::NetworkLobbyManager::OnLobbyStopHost();
}

void NetLobbyManager::OnLobbyStartClient(NetConnection* conn) {
    Debug::LogFormat("OnLobbyStartClient({0})", ConnectionText(conn));
    services::NetworkLobbyManager::OnLobbyStartClient(conn);
}

void NetLobbyManager::OnLobbyStopClient() {
    Debug::Log("OnLobbyStopClient()");
    services::NetworkLobbyManager::OnLobbyStopClient();
}

void NetLobbyManager::OnLobbyServerConnect(NetConnection* conn) {
    Debug::LogFormat("OnLobbyServerConnect({0})", ConnectionText(conn));
    services::NetworkLobbyManager::OnLobbyServerConnect(conn);
}

void NetLobbyManager::OnLobbyServerDisconnect(NetConnection* conn) {
    Debug::LogFormat("OnLobbyServerDisconnect({0})", ConnectionText(conn));
    if (conn && conn->lastError() != 0)
        Debug::LogErrorFormat("ServerDisconnected due to error: {0}", conn->lastError());
    services::NetworkLobbyManager::OnLobbyServerDisconnect(conn);
}

void NetLobbyManager::OnLobbyServerPlayersReady() {
    // Logged only: the server does not change scene by itself.
    Debug::Log("OnLobbyServerPlayersReady()");
}

void NetLobbyManager::OnLobbyClientConnect(NetConnection* conn) {
    Debug::LogFormat("OnLobbyClientConnect({0})", ConnectionText(conn));
    services::NetworkLobbyManager::OnLobbyClientConnect(conn);
    if (!conn) return;
    // The handlers belong to this connection, so they are registered on each connect; without them
    // a kick or a load message would not reach this manager. They capture the manager itself,
    // which must outlive their use.
    conn->RegisterHandler(MsgKicked, [this](const NetworkMessage& netMsg) { KickedMessageHandler(netMsg); });
    conn->RegisterHandler(MsgLoadPlayScene,
                          [this](const NetworkMessage& netMsg) { LoadPlaySceneMessageHandler(netMsg); });
}

void NetLobbyManager::OnLobbyClientDisconnect(NetConnection* conn) {
    Debug::LogFormat("OnLobbyClientDisconnect({0})", ConnectionText(conn));
    LogConnectionError(conn);
    services::NetworkLobbyManager::OnLobbyClientDisconnect(conn);
    // Raised after the base handling, and whether or not the connection ended with an error.
    onLobbyClientDisconnect.Call();
}

void NetLobbyManager::OnLobbyClientEnter() {
    Debug::Log("OnLobbyClientEnter()");
    services::NetworkLobbyManager::OnLobbyClientEnter();
    // Set before the event, so a listener of onLobbyClientEnter can already ask to leave or
    // destroy the match, which needs ROOM.
    setStatus(STATUS::ROOM);
    onLobbyClientEnter.Call();
}

void NetLobbyManager::OnLobbyClientExit() {
    Debug::Log("OnLobbyClientExit()");
    services::NetworkLobbyManager::OnLobbyClientExit();
    // The status goes back to LOBBY, not MATCHING, so RequestStatusMatching has to be called again
    // before the next create, list or join.
    setStatus(STATUS::LOBBY);
    onLobbyClientExit.Call();
}

void NetLobbyManager::OnLobbyClientSceneChanged(NetConnection* conn) {
    Debug::LogFormat("OnLobbyClientSceneChanged({0})", ConnectionText(conn));
    LogConnectionError(conn);
    services::NetworkLobbyManager::OnLobbyClientSceneChanged(conn);
    // Other scene changes, such as a return to the lobby scene, leave the status as it is. Without
    // a play scene name nothing can match, even if the active scene has no name either.
    if (!playScene.empty() && activeSceneName() == playScene) setStatus(STATUS::PLAY_GAME);
}

void NetLobbyManager::OnClientDisconnect(NetConnection* conn) {
    Debug::LogFormat("OnClientDisconnect({0})", ConnectionText(conn));
    // The error is logged here for the general client notification too, apart from the lobby one,
    // so one disconnect may be reported by both.
    LogConnectionError(conn);
    services::NetworkLobbyManager::OnClientDisconnect(conn);
}

void NetLobbyManager::OnClientSceneChanged(NetConnection* conn) {
    Debug::LogFormat("OnClientSceneChanged({0})", ConnectionText(conn));
    LogConnectionError(conn);
    services::NetworkLobbyManager::OnClientSceneChanged(conn);
}

}  // namespace Vantor
