/*
 * Each notification is written to the log with its arguments and then handed to the base method of
 * the same name, with the same arguments. Logging first means that the line shows the values as
 * they arrived and is there even if the base call goes wrong. Two small helpers turn connections
 * and objects into text and accept null. The exit action stands apart and works on the lobby
 * manager instead of this object.
 */
#include "actors/lobby/NetMigrationManager.h"

#include "actors/lobby/NetLobbyManager.h"
#include "core/log/DebugEmpty.h"

namespace Vantor {

using Zendra::Debug;

namespace {

// Null is a valid argument here and prints as a word, so that tracing a notification never
// dereferences a missing connection.
std::string ConnectionText(const services::NetConnection* conn) {
    return conn ? conn->ToString() : "Null";
}
std::string ObjectText(const engine::Object* object) {
    return object ? std::to_string(object->instanceId()) : "Null";
}

}  // namespace

void NetMigrationManager::OnClickExit() {
    // The singleton is null when the layer has no manager or one of another type; the click then
    // does nothing.
    if (NetLobbyManager* manager = NetLobbyManager::singleton()) manager->StopClient();
}

void NetMigrationManager::OnAuthorityUpdated(const engine::Object* go, int connectionId,
                                             bool authorityState) {
    Debug::LogFormat("OnAuthorityUpdated({0}, {1}, {2})", ObjectText(go), connectionId, authorityState);
    // The qualified name is essential: without it the method would call itself without end. The
    // same holds for the other overrides.
    services::NetworkMigrationManager::OnAuthorityUpdated(go, connectionId, authorityState);
}

void NetMigrationManager::OnClientDisconnectedFromHost(NetConnection* conn, bool& changeSceneOption) {
    Debug::LogFormat("OnClientDisconnectedFromHost({0}, {1})", ConnectionText(conn), changeSceneOption);
    // The flag goes on by reference, so a value set by the base reaches the caller; the log line
    // above shows it as it was before.
    services::NetworkMigrationManager::OnClientDisconnectedFromHost(conn, changeSceneOption);
}

void NetMigrationManager::OnPeersUpdated(const std::vector<services::PeerInfoMessage>& peers) {
    // Only the number of peers is logged, while the base receives the whole list.
    Debug::LogFormat("OnPeersUpdated({0})", peers.size());
    services::NetworkMigrationManager::OnPeersUpdated(peers);
}

void NetMigrationManager::OnServerHostShutdown() {
    Debug::Log("OnServerHostShutdown()");
    services::NetworkMigrationManager::OnServerHostShutdown();
}

void NetMigrationManager::OnServerReconnectObject(NetConnection* newConnection,
                                                  const engine::Object* oldObject, int oldConnectionId) {
    Debug::LogFormat("OnServerReconnectObject({0}, {1}, {2})", ConnectionText(newConnection),
                     ObjectText(oldObject), oldConnectionId);
    services::NetworkMigrationManager::OnServerReconnectObject(newConnection, oldObject, oldConnectionId);
}

void NetMigrationManager::OnServerReconnectPlayer(NetConnection* newConnection,
                                                  const engine::Object* oldPlayer, int oldConnectionId,
                                                  short playerControllerId) {
    Debug::LogFormat("OnServerReconnectPlayer({0}, {1}, {2}, {3})", ConnectionText(newConnection),
                     ObjectText(oldPlayer), oldConnectionId, playerControllerId);
    services::NetworkMigrationManager::OnServerReconnectPlayer(newConnection, oldPlayer, oldConnectionId,
                                                               playerControllerId);
}

// The layer has two forms of this notification, and each is forwarded to its own counterpart so
// that the extra bytes are not lost. The log gives only their count.
void NetMigrationManager::OnServerReconnectPlayer(NetConnection* newConnection,
                                                  const engine::Object* oldPlayer, int oldConnectionId,
                                                  short playerControllerId,
                                                  const std::vector<std::uint8_t>& extraMessageReader) {
    Debug::LogFormat("OnServerReconnectPlayer({0}, {1}, {2}, {3}, {4})", ConnectionText(newConnection),
                     ObjectText(oldPlayer), oldConnectionId, playerControllerId, extraMessageReader.size());
    services::NetworkMigrationManager::OnServerReconnectPlayer(newConnection, oldPlayer, oldConnectionId,
                                                               playerControllerId, extraMessageReader);
}

}  // namespace Vantor
