/*
 * Plays one whole match between two lobby managers in the same process, with real sockets and a
 * real match-making service. Host and client go through matching, creating, listing, joining, a
 * kick and the host's exit, each step depending on the state the last one left. Requests are
 * answered through callbacks while frames run, so every step sets a flag or changes a status that
 * RunUntil waits for before the test goes on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "actors/lobby/NetLobbyManager.h"
#include "tests/actors/lobby/LobbyFixture.h"
#include "tests/actors/lobby/MatchMakerProcess.h"

namespace {

using Vantor::NetLobbyManager;
using STATUS = NetLobbyManager::STATUS;

// Two lobbies over ENet on 127.0.0.1 through the match-making service, as two players would meet.
class LobbyOverEnetTest : public testing_support::LobbyTest {
protected:
    // Unlike AddLobby, this sets neither a transport nor a match maker factory, so the manager
    // runs on its own defaults. The two-second connect limit lies within RunUntil's five, so a
    // failed connection can end before the wait does.
    NetLobbyManager* Add(const std::string& name) {
        auto* manager = engine::Entity::Create(name)->AddComponent<NetLobbyManager>();
        manager->settings().bindAddress = "127.0.0.1";
        manager->settings().matchMakerAddress = service.address();
        manager->settings().connectTimeoutSeconds = 2;
        manager->settings().requestTimeoutSeconds = 5;
        return manager;
    }
    // Runs frames until `done` or five seconds have passed.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            // Sockets and the service need real time, which frames alone do not give; the short
            // sleep also keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, because the condition may have come true in the last frame before time
        // ran out.
        return done();
    }

    // Constructed before the test body runs, so its port is known when Add asks for the address.
    testing_support::MatchMakerProcess service;
};

TEST_F(LobbyOverEnetTest, CreateListJoinKickAndExit) {
    NetLobbyManager* host = Add("Host");
    NetLobbyManager* client = Add("Client");
    host->RequestStatusMatching([](bool) {});
    client->RequestStatusMatching([](bool) {});

    bool created = false;
    host->RequestCreateMatch("Room", 2, [&](bool ok, const std::string& info, const services::MatchInfo&) {
        EXPECT_TRUE(ok) << info;
        created = true;
    });
    // The answer and the move to the room are waited for together, as neither is taken to imply
    // the other.
    ASSERT_TRUE(RunUntil([&] { return created && host->status() == STATUS::ROOM; }));

    std::vector<services::MatchInfoSnapshot> listed;
    bool answered = false;
    client->RequestListMatches(
        0, 10,
        [&](bool ok, const std::string& info, const std::vector<services::MatchInfoSnapshot>& matches) {
            EXPECT_TRUE(ok) << info;
            listed = matches;
            answered = true;
        });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Room");

    client->RequestJoinMatch(
        listed[0].networkId,
        [](bool ok, const std::string& info, const services::MatchInfo&) { EXPECT_TRUE(ok) << info; });
    // Both ends must count two slots, since each learns of the join in its own time and the kick
    // below reads the host's list.
    ASSERT_TRUE(RunUntil([&] {
        return client->status() == STATUS::ROOM && client->lobbySlotCount() == 2 &&
               host->lobbySlotCount() == 2;
    }));

    bool kicked = false, disconnected = false;
    // The events are static and shared by both managers, so these handlers hear whichever one
    // raises them. They refer to locals of this test and stay registered until the fixture empties
    // the events.
    NetLobbyManager::onPlayerKicked.Add([&kicked] { kicked = true; });
    NetLobbyManager::onLobbyClientDisconnect.Add([&disconnected] { disconnected = true; });
    // Slot 0 belongs to the host, which entered first, so slot 1 is the client.
    host->KickPlayer(host->FindConnection(host->lobbySlots()[1].connection));
    ASSERT_TRUE(RunUntil([&] { return kicked && disconnected && host->lobbySlotCount() == 1; }));
    EXPECT_EQ(client->status(), STATUS::LOBBY);
    EXPECT_FALSE(log.Contains("ServerDisconnected due to error")) << "the kicked client closed in order";

    bool exited = false;
    host->RequestExitMatch([&](bool ok, const std::string&) { exited = ok; });
    ASSERT_TRUE(RunUntil([&] { return exited && !host->isRequestProcessing(); }));
    EXPECT_FALSE(host->isHosting());
    EXPECT_EQ(host->status(), STATUS::LOBBY);

    // The destroyed match is no longer listed.
    client->RequestStatusMatching([](bool) {});
    // Reset before the flag is used again; left true, the wait would end at once with the old
    // list.
    answered = false;
    client->RequestListMatches(
        0, 10, [&](bool, const std::string&, const std::vector<services::MatchInfoSnapshot>& matches) {
            listed = matches;
            answered = true;
        });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_TRUE(listed.empty());
}

}  // namespace
