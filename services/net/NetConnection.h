#pragma once
// One open connection of the networking layer: sends typed messages over its transport and hands each
// received frame to the handler registered for its type. A malformed frame closes the connection; a frame
// of a type without handler is dropped with a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "services/net/INetTransport.h"

namespace services {

class NetConnection;

struct NetMessage {
    std::uint16_t msgType = 0;
    NetConnection* conn = nullptr;
    std::vector<std::uint8_t> body;
};

class NetConnection {
public:
    using Handler = std::function<void(const NetMessage&)>;

    NetConnection(INetTransport& transport, NetConnectionId connectionId);

    NetConnectionId connectionId() const { return m_connectionId; }
    bool isConnected() const { return m_connected; }
    // The transport's error code of the loss of this connection; 0 while open or after an orderly close.
    int lastError() const { return m_lastError; }

    // False when closed or the body is over the frame cap.
    bool Send(std::uint16_t msgType, std::span<const std::uint8_t> body = {});
    void RegisterHandler(std::uint16_t msgType, Handler handler);
    void UnregisterHandler(std::uint16_t msgType);
    // Closes the connection; the transport reports its end later.
    void Disconnect();

    void HandleBytes(const std::vector<std::uint8_t>& bytes);
    // The end the transport reported.
    void MarkClosed(int error);

    std::string ToString() const;

private:
    INetTransport* m_transport;
    NetConnectionId m_connectionId;
    bool m_connected = true;
    int m_lastError = 0;
    std::map<std::uint16_t, Handler> m_handlers;
};

}  // namespace services
