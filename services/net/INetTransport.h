#pragma once
// A reliable, ordered datagram transport between one host and its clients: a transport either listens
// (a host) or connects to one host (a client). Nothing happens behind the caller's back: Poll(), called
// once a frame on the main thread, moves the traffic and hands over what happened since the last poll.
#include <cstdint>
#include <string>
#include <vector>

namespace services {

using NetConnectionId = std::uint32_t;

struct NetEvent {
    enum class Kind { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    NetConnectionId connection = 0;
    // Disconnected: 0 for an orderly close (by either side), else the transport's error code.
    int error = 0;
    // Received: the frame's bytes as they came.
    std::vector<std::uint8_t> bytes;
};

class INetTransport {
public:
    // The error code of a connection that timed out or could not be made.
    static constexpr int ERROR_TIMEOUT = 6;

    virtual ~INetTransport() = default;

    // Starts accepting up to `maxConnections` clients on `address` ("127.0.0.1", "0.0.0.0") and `port`
    // (0: a free one). The bound port, or 0 when it cannot listen.
    virtual std::uint16_t Listen(const std::string& address, std::uint16_t port, int maxConnections) = 0;
    // Starts a connection to a host; its id at once (Connected or Disconnected follows in a poll), or 0.
    virtual NetConnectionId Connect(const std::string& address, std::uint16_t port) = 0;
    // Queues the bytes on the connection; false when the connection is not open.
    virtual bool Send(NetConnectionId connection, const std::vector<std::uint8_t>& bytes) = 0;
    // Closes the connection after what was queued; its Disconnected (error 0) comes in a later poll.
    virtual void Disconnect(NetConnectionId connection) = 0;
    // Closes every connection and stops listening; no event follows.
    virtual void Close() = 0;
    virtual std::vector<NetEvent> Poll() = 0;
};

}  // namespace services
