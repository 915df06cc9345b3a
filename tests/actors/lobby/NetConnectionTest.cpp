/*
 * Checks how frames are encoded and how a connection treats bytes that do not form a proper one. A
 * pair of in-process transports stands in for the two machines: the client sends raw bytes past
 * any framing, the host's connection handles them, and the test looks at both ends, at the
 * handler's count and at the log. Events move only when a transport is polled, so the order of
 * polls decides what each side has seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/net/InProcessTransport.h"
#include "services/net/NetConnection.h"
#include "services/net/NetFrame.h"
#include "tests/support/EngineFixture.h"

namespace {

using services::InProcessNetwork;
using services::InProcessTransport;
using services::NetConnection;
using services::NetEvent;
using services::NetFrame;

TEST(NetFrameTest, TypeGoesFirstInNetworkOrderAndAnOversizedBodyIsNotFramed) {
    const std::vector<std::uint8_t> body{7, 8};
    EXPECT_EQ(NetFrame::Encode(0x1234, body), (std::vector<std::uint8_t>{0x12, 0x34, 7, 8}));
    EXPECT_EQ(NetFrame::Encode(48), (std::vector<std::uint8_t>{0, 48}));
    // One byte over the cap gives an empty result instead of a cut-off frame.
    EXPECT_TRUE(NetFrame::Encode(1, std::vector<std::uint8_t>(NetFrame::MAX_BODY_BYTES + 1)).empty());
}

// One host and one client connection on an in-process network; the client sends raw bytes.
struct LinkedPair {
    LinkedPair()
        : network(std::make_shared<InProcessNetwork>()), hostTransport(network), clientTransport(network) {
        // Port 0 asks for any free port; the returned one is what the client connects to.
        const auto port = hostTransport.Listen("127.0.0.1", 0, 4);
        clientId = clientTransport.Connect("127.0.0.1", port);
        for (auto& event : hostTransport.Poll())
            if (event.kind == NetEvent::Kind::Connected)
                host = std::make_unique<NetConnection>(hostTransport, event.connection);
        // Takes the client's own connection events out of the queue, leaving later polls to show
        // what the test causes.
        clientTransport.Poll();
        // The handler keeps a pointer to this pair, so the pair must stay where it was built.
        host->RegisterHandler(57, [this](const services::NetMessage& message) {
            ++delivered;
            deliveredBody = message.body.size();
        });
    }

    // Sends `bytes` from the client and hands what the host receives to its connection.
    void Deliver(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(clientTransport.Send(clientId, bytes));
        for (auto& event : hostTransport.Poll())
            if (event.kind == NetEvent::Kind::Received) host->HandleBytes(event.bytes);
    }
    bool clientSawClose() {
        for (auto& event : clientTransport.Poll())
            if (event.kind == NetEvent::Kind::Disconnected) return true;
        return false;
    }

    std::shared_ptr<InProcessNetwork> network;
    InProcessTransport hostTransport;
    InProcessTransport clientTransport;
    services::NetConnectionId clientId = 0;
    // Declared after the transport it is built on, so it is destroyed before it.
    std::unique_ptr<NetConnection> host;
    int delivered = 0;
    std::size_t deliveredBody = 0;
};

TEST(HostileFrameTest, MalformedFramesCloseTheConnectionAndUnknownTypesAreDropped) {
    testing_support::LogCapture log;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool closes;
        int delivered;
        const char* logged;
    };
    // Encode refuses a body over the cap, so the frame is made at exactly the cap and one byte is
    // added by hand after the copy for the allowed case is taken.
    std::vector<std::uint8_t> oversized =
        NetFrame::Encode(57, std::vector<std::uint8_t>(NetFrame::MAX_BODY_BYTES));
    std::vector<std::uint8_t> atCap = oversized;
    oversized.push_back(0);
    // The unknown type is 0x1234, logged in decimal: 18 * 256 + 52 = 4660. It costs only the
    // message, while a frame with a bad length costs the connection.
    const std::vector<Case> cases{
        {"empty", {}, true, 0, "shorter than its type"},
        {"one byte", {0}, true, 0, "shorter than its type"},
        {"body one byte over the cap", oversized, true, 0, "over the cap"},
        {"unknown type", {0x12, 0x34, 1}, false, 0, "message type 4660 dropped"},
        {"known type, empty body", {0, 57}, false, 1, ""},
        {"known type, body at the cap", atCap, false, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared, and the pair built anew, so that neither a log line nor a closed connection
        // carries over from the case before.
        log.Clear();
        LinkedPair pair;
        pair.Deliver(c.bytes);
        EXPECT_EQ(pair.host->isConnected(), !c.closes);
        EXPECT_EQ(pair.clientSawClose(), c.closes);
        EXPECT_EQ(pair.delivered, c.delivered);
        if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
        // The handler sees the body without its type: {0, 57} is two bytes long and delivers 0.
        if (c.delivered) EXPECT_EQ(pair.deliveredBody, c.bytes.size() - NetFrame::TYPE_BYTES);
    }
}

}  // namespace
