/*
 * Turns typed sends into frames for one transport connection and routes arriving frames to
 * per-type handlers. The m_connected flag gates both directions: once it is false, Send refuses
 * and HandleBytes ignores what still arrives. It falls either through Disconnect, which tells the
 * transport, or through MarkClosed, which records an end already reported. The transport is held
 * by plain pointer, so it has to outlive the calls that reach it.
 */
#include "services/net/NetConnection.h"

#include "engine/Log.h"
#include "services/net/NetFrame.h"

namespace services {

NetConnection::NetConnection(INetTransport& transport, NetConnectionId connectionId)
    : m_transport(&transport), m_connectionId(connectionId) {}

bool NetConnection::Send(std::uint16_t msgType, std::span<const std::uint8_t> body) {
    if (!m_connected) return false;
    const std::vector<std::uint8_t> bytes = NetFrame::Encode(msgType, body);
    // Encode yields at least the two type bytes for an accepted body, so an empty result means a
    // refusal and not an empty message.
    if (bytes.empty()) {
        engine::Log::Write(engine::LogLevel::Error, "NetConnection: message type " + std::to_string(msgType) +
                                                        " not sent on " + ToString() + ": body over the cap");
        return false;
    }
    return m_transport->Send(m_connectionId, bytes);
}

// A second registration for the same type replaces the first.
void NetConnection::RegisterHandler(std::uint16_t msgType, Handler handler) {
    m_handlers[msgType] = std::move(handler);
}

void NetConnection::UnregisterHandler(std::uint16_t msgType) {
    m_handlers.erase(msgType);
}

void NetConnection::Disconnect() {
    if (!m_connected) return;
    // Cleared before the transport is called, so a repeated or nested Disconnect returns at the
    // guard above.
    m_connected = false;
    m_transport->Disconnect(m_connectionId);
}

void NetConnection::HandleBytes(const std::vector<std::uint8_t>& bytes) {
    if (!m_connected) return;
    NetFrame frame;
    std::string error;
    if (!NetFrame::Decode(bytes, frame, error)) {
        engine::Log::Write(engine::LogLevel::Error, "NetConnection: " + ToString() + " closed: " + error);
        Disconnect();
        return;
    }
    auto handler = m_handlers.find(frame.type);
    if (handler == m_handlers.end()) {
        engine::Log::Write(engine::LogLevel::Warning, "NetConnection: message type " +
                                                          std::to_string(frame.type) + " dropped on " +
                                                          ToString() + ": no handler");
        return;
    }
    // A copy, so that a handler may replace or remove handlers of its own connection.
    const Handler call = handler->second;
    call(NetMessage{frame.type, this, std::move(frame.body)});
}

void NetConnection::MarkClosed(int error) {
    m_connected = false;
    m_lastError = error;
}

std::string NetConnection::ToString() const {
    return "connection " + std::to_string(m_connectionId) + (m_connected ? "" : " (closed)");
}

}  // namespace services
