/*
 * Drives lobby managers through status changes, match requests, joins, kicks and exits, with a
 * scripted match maker in place of the service. A typical test adds a lobby, brings it to MATCHING
 * or ROOM, sends a request, supplies the reply through matchMaker->Answer and runs a frame,
 * because a reply is delivered on the next frame. A request refused up front answers inside the
 * call. Callbacks write into locals of the test, while the status and room events are static
 * members of NetLobbyManager, shared by a host and a client living in one process. The last test
 * uses a loopback HTTP server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "actors/lobby/NetLobbyManager.h"
#include "tests/actors/lobby/LobbyFixture.h"
#include "tests/support/LoopbackServer.h"

// The resolver header that the HTTP library pulls in defines STATUS as a macro.
#undef STATUS

namespace {

using Vantor::NetLobbyManager;
using STATUS = NetLobbyManager::STATUS;
using testing_support::LobbyTest;

// What a request callback was last told and how often it ran. A count of 0 means still unanswered,
// which the other two fields cannot show. success starts as true, so an expected failure has to be
// written by the callback.
struct Answer {
    int calls = 0;
    bool success = true;
    std::string info;
};

// The returned callback holds a reference, so the Answer has to outlive the request. The match
// info is dropped; tests that use this look at the outcome and its text.
NetLobbyManager::MatchCallback Record(Answer& answer) {
    return [&answer](bool success, const std::string& info, const services::MatchInfo&) {
        ++answer.calls;
        answer.success = success;
        answer.info = info;
    };
}
NetLobbyManager::BasicCallback RecordBasic(Answer& answer) {
    return [&answer](bool success, const std::string& info) {
        ++answer.calls;
        answer.success = success;
        answer.info = info;
    };
}
NetLobbyManager::ListCallback RecordList(Answer& answer) {
    return [&answer](bool success, const std::string& info, const std::vector<services::MatchInfoSnapshot>&) {
        ++answer.calls;
        answer.success = success;
        answer.info = info;
    };
}

TEST_F(LobbyTest, StatusFollowsMatchingRoomAndLeavingTheRoom) {
    std::vector<STATUS> seen;
    // Installed before the lobby is added, so a change reported during its start would show up in
    // the list. The lists expected below begin with MATCHING: starting in NONE reports nothing.
    NetLobbyManager::onChangedStatus = [&seen](STATUS status) { seen.push_back(status); };
    auto& lobby = AddLobby("Lobby");
    EXPECT_EQ(lobby.manager->status(), STATUS::NONE);
    EXPECT_EQ(NetLobbyManager::singleton(), lobby.manager);

    int answers = 0;
    // A grant adds 1 and a refusal 100, so the sum of 2 means two grants; one grant and one
    // refusal would give 101. Both answers come inside the call, with no frame run.
    lobby.manager->RequestStatusMatching([&answers](bool ok) { answers += ok ? 1 : 100; });
    lobby.manager->RequestStatusMatching([&answers](bool ok) { answers += ok ? 1 : 100; });
    EXPECT_EQ(answers, 2);
    // The second request asked for the status already held: it is granted, but no second change is
    // reported.
    EXPECT_EQ(seen, std::vector<STATUS>{STATUS::MATCHING});
    EXPECT_TRUE(log.Contains("STATUS is changed to [<color=#ffff00ff>MATCHING</color>]"));

    lobby.manager->RequestCreateMatch("Room", 4, [](bool, const std::string&, const services::MatchInfo&) {});
    lobby.matchMaker->Answer(true, "", {7, "127.0.0.1", lobby.manager->listenPort()});
    EXPECT_EQ(lobby.manager->status(), STATUS::MATCHING) << "the answer waits for the next frame";
    Frames(1);
    EXPECT_EQ(lobby.manager->status(), STATUS::ROOM);
    // The host occupies a slot itself, so a room without clients counts one.
    EXPECT_EQ(lobby.manager->lobbySlotCount(), 1);
    EXPECT_EQ(NetLobbyManager::currentStatus(), STATUS::ROOM);

    Answer exit;
    // A host alone in its room destroys the match before it leaves, so the exit needs a match
    // maker reply and a frame before its callback runs.
    lobby.manager->RequestExitMatch(RecordBasic(exit));
    lobby.matchMaker->Answer(true);
    Frames(1);
    EXPECT_EQ(exit.calls, 1);
    EXPECT_EQ(seen, (std::vector<STATUS>{STATUS::MATCHING, STATUS::ROOM, STATUS::LOBBY}));

    // LOBBY, reached by leaving a room, is a valid start for matching again, just as NONE was at
    // the beginning.
    lobby.manager->RequestStatusMatching([](bool) {});
    EXPECT_EQ(lobby.manager->status(), STATUS::MATCHING);
}

TEST_F(LobbyTest, WithoutALobbyManagerOnlyNoneIsGranted) {
    int called = 0;
    // With no manager the current status counts as NONE. Asking for NONE is granted and runs the
    // callback at once; asking for ROOM is refused and leaves the callback alone, so the count
    // stays at 1.
    EXPECT_TRUE(NetLobbyManager::RequestStatus(STATUS::NONE, [&called] { ++called; }));
    EXPECT_FALSE(NetLobbyManager::RequestStatus(STATUS::ROOM, [&called] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(NetLobbyManager::currentStatus(), STATUS::NONE);
    AddLobby("Lobby");
    // True here means that the request was accepted, not that the status was reached: the callback
    // has not run when the call returns, and the count is still 1.
    EXPECT_TRUE(NetLobbyManager::RequestStatus(STATUS::ROOM, [&called] { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(LobbyTest, RefusedRequestsAnswerWithTheirPreCheckText) {
    auto& lobby = AddLobby("Lobby");
    const std::string onlyMatching = "only available in 'MATCHING', current status is 'NONE'.";
    const std::string onlyRoom = "only available in 'ROOM', current status is 'NONE'.";
    Answer create, list, join, destroy, exit;
    // The lobby is still in NONE, so the five requests fail their status check. The answers arrive
    // inside the calls, which is why no frame is run before the texts are compared.
    lobby.manager->RequestCreateMatch("Room", 4, Record(create));
    lobby.manager->RequestListMatches(2, 10, RecordList(list));
    lobby.manager->RequestJoinMatch(9, Record(join));
    lobby.manager->RequestDestroyMatch(9, 3, RecordBasic(destroy));
    lobby.manager->RequestExitMatch(RecordBasic(exit));
    EXPECT_EQ(create.info, "RequestCreateMatch('Room', '4') is failed!! : '" + onlyMatching + "'.");
    EXPECT_EQ(list.info, "RequestListMatches('2', '10') is failed!! : '" + onlyMatching + "'.");
    EXPECT_EQ(join.info, "RequestJoinMatch('9') is failed!! : '" + onlyMatching + "'.");
    EXPECT_EQ(destroy.info, "RequestDestroyMatch('9', '3') is failed!! : '" + onlyRoom + "'.");
    // The part between the quotes describes the callback and is not spelled out here, so the start
    // and the end of the text are checked separately.
    EXPECT_EQ(exit.info.rfind("RequestExitMatch('", 0), 0u) << exit.info;
    EXPECT_NE(exit.info.find("') is failed!! : '" + onlyRoom + "'."), std::string::npos) << exit.info;
    for (const Answer* answer : {&create, &list, &join, &destroy, &exit}) {
        EXPECT_EQ(answer->calls, 1);
        EXPECT_FALSE(answer->success);
        // The text handed to the callback is also written to the log as an error.
        EXPECT_TRUE(log.Contains(answer->info, engine::LogLevel::Error));
    }

    Host(lobby);
    Answer inRoom;
    // Being in a room is no better than NONE for a create: the check wants MATCHING itself, and
    // the refusal leaves the room as it was.
    lobby.manager->RequestCreateMatch("Room", 4, Record(inRoom));
    EXPECT_EQ(inRoom.info,
              "RequestCreateMatch('Room', '4') is failed!! : 'only available in 'MATCHING', current "
              "status is 'ROOM'.'.");
    EXPECT_EQ(lobby.manager->status(), STATUS::ROOM);
}

TEST_F(LobbyTest, RequestsWithoutAMatchMakerOrAHandleFailWithTheirText) {
    auto& lobby = AddLobby("Lobby");
    Matching(lobby);
    // The status check passes in MATCHING, so the request gets as far as the match maker, which
    // then returns no handle.
    lobby.matchMaker->refuseRequests = true;
    Answer noHandle;
    lobby.manager->RequestJoinMatch(9, Record(noHandle));
    EXPECT_EQ(noHandle.info, "RequestJoinMatch(9) is failed. error the request returned no handle.");
    EXPECT_TRUE(log.Contains("StartRequest(null) is failed!! - null request", engine::LogLevel::Error));
    // A request without a handle must not count as pending. If it did, the next one would be
    // turned away as coming after an unfinished request.
    EXPECT_FALSE(lobby.manager->isRequestProcessing());

    lobby.manager->StopMatchMaker();
    Answer noClient;
    lobby.manager->RequestJoinMatch(9, Record(noClient));
    EXPECT_EQ(noClient.info, "RequestJoinMatch(9) is failed. error matchMaker is null.");
    Answer noClientList;
    lobby.manager->RequestListMatches(0, 5, RecordList(noClientList));
    // The callback's printed form is part of this text. Its beginning is compared and the rest
    // left open, since it depends on the callback type.
    EXPECT_EQ(noClientList.info.rfind("RequestListMatches(0, 5, 'EventOn<", 0), 0u) << noClientList.info;
    EXPECT_NE(noClientList.info.find("is failed. error matchMaker is null."), std::string::npos);
}

TEST_F(LobbyTest, OneMatchMakingRequestAtATime) {
    auto& lobby = AddLobby("Lobby");
    std::vector<bool> requesting;
    NetLobbyManager::onRequesting = [&requesting](bool pending) { requesting.push_back(pending); };
    Matching(lobby);
    bool pendingInside = false;
    lobby.manager->RequestListMatches(
        0, 10, [&](bool, const std::string&, const std::vector<services::MatchInfoSnapshot>&) {
            // Read from inside the callback to pin down the order: the request still counts as
            // processing while its callback runs and is released afterwards.
            pendingInside = lobby.manager->isRequestProcessing();
        });
    EXPECT_TRUE(lobby.manager->isRequestProcessing());

    Answer second;
    // The status is right, so this refusal comes from the pending list request, which the text
    // names by number and kind.
    lobby.manager->RequestCreateMatch("Room", 4, Record(second));
    EXPECT_EQ(
        second.info,
        "RequestCreateMatch('Room', '4') is failed!! : 'previous request(MatchRequest#1(list)) is not yet "
        "finished.'.");
    bool matching = true;
    // A status request is held back by a pending request too, although the lobby is already in
    // MATCHING and would otherwise be granted it.
    lobby.manager->RequestStatusMatching([&matching](bool ok) { matching = ok; });
    EXPECT_FALSE(matching);
    EXPECT_TRUE(
        log.Contains("previous request(MatchRequest#1(list)) is not yet finished.", engine::LogLevel::Error));
    // The refused create did not reach the match maker: the list is still the one recorded call.
    EXPECT_EQ(lobby.matchMaker->calls().size(), 1u);

    // A failed reply releases the manager just as a successful one does.
    lobby.matchMaker->Answer(false, "service down");
    Frames(1);
    EXPECT_TRUE(pendingInside);
    EXPECT_FALSE(lobby.manager->isRequestProcessing());
    // One true when the list request starts and one false when it ends; the refused requests in
    // between report nothing.
    EXPECT_EQ(requesting, (std::vector<bool>{true, false}));

    Answer after;
    lobby.manager->RequestCreateMatch("Room", 4, Record(after));
    // No answer yet is the sign of acceptance here, as a refusal would have called back at once.
    EXPECT_EQ(after.calls, 0);
    EXPECT_TRUE(lobby.manager->isRequestProcessing());
}

TEST_F(LobbyTest, RequestsCarryTheFixedServiceArguments) {
    auto& lobby = AddLobby("Lobby");
    Matching(lobby);
    Answer list;
    lobby.manager->RequestListMatches(3, 20, RecordList(list));
    lobby.matchMaker->Answer(true);
    Frames(1);
    // The order of replies keeps the next request allowed. Each is answered before the next
    // because one may be pending at a time; the join fails so that the lobby stays in MATCHING for
    // the create, and the create succeeds because a destroy needs ROOM.
    lobby.manager->RequestJoinMatch(11, [](bool, const std::string&, const services::MatchInfo&) {});
    lobby.matchMaker->Answer(false, "no such match");
    Frames(1);
    lobby.manager->RequestCreateMatch("Room", 3, [](bool, const std::string&, const services::MatchInfo&) {});
    lobby.matchMaker->Answer(true, "", {5, "127.0.0.1", lobby.manager->listenPort()});
    Frames(1);
    lobby.manager->RequestDestroyMatch(5, 2, [](bool, const std::string&) {});
    const auto& calls = lobby.matchMaker->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "list page=3 pageSize=20 filter= filterOutPrivate=1 elo=0 domain=0");
    EXPECT_EQ(calls[1].text, "join networkId=11 password= public= private= elo=0 domain=0");
    EXPECT_EQ(calls[2].text, "create name=Room size=3 advertise=1 password= public= private= elo=0 domain=0");
    // The call is recorded when the request is made, so the destroy needs no reply. Its domain is
    // the second argument, while the three calls before it carry domain 0.
    EXPECT_EQ(calls[3].text, "destroy networkId=5 domain=2");
}

TEST_F(LobbyTest, AFailedCreateStillRunsTheCompletionAndHostsNothing) {
    auto& lobby = AddLobby("Lobby");
    Matching(lobby);
    Answer create;
    lobby.manager->RequestCreateMatch("Room", 4, Record(create));
    lobby.matchMaker->Answer(false, "the service is full");
    Frames(1);
    EXPECT_EQ(create.calls, 1);
    // The service's own text reaches the callback unchanged, without the prefix that refused
    // requests get.
    EXPECT_EQ(create.info, "the service is full");
    EXPECT_FALSE(lobby.manager->isHosting());
    EXPECT_EQ(lobby.manager->listenPort(), 0);
    EXPECT_EQ(lobby.manager->status(), STATUS::MATCHING);
}

TEST_F(LobbyTest, AClientJoinsTheRoomAndBothCountTheSlots) {
    auto& host = AddLobby("Host");
    auto& client = AddLobby("Client");
    Host(host);
    int entered = 0;
    // The event is static and would fire for either manager. Adding the handler after hosting
    // limits the count to what the join raises.
    NetLobbyManager::onLobbyClientEnter.Add([&entered] { ++entered; });
    Join(client, host);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(client.manager->status(), STATUS::ROOM);
    EXPECT_EQ(host.manager->lobbySlotCount(), 2);
    EXPECT_EQ(client.manager->lobbySlotCount(), 2);
}

TEST_F(LobbyTest, AKickedClientDisconnectsBeforeHearingTheKick) {
    auto& host = AddLobby("Host");
    auto& client = AddLobby("Client");
    Host(host);
    Join(client, host);
    std::vector<std::string> order;
    // The handler looks at the client's connection at the moment the kick is announced.
    // "connected=no" shows that the link was already down, though the disconnect event itself
    // comes second.
    NetLobbyManager::onPlayerKicked.Add([&] {
        order.push_back(std::string("kicked, connected=") +
                        (client.manager->client() && client.manager->client()->isConnected() ? "yes" : "no"));
    });
    NetLobbyManager::onLobbyClientDisconnect.Add([&] { order.push_back("disconnect"); });

    // Slot 1 is the client's; the host took the first one when it opened the room.
    const auto& slot = host.manager->lobbySlots()[1];
    ASSERT_TRUE(slot.occupied);
    host.manager->KickPlayer(host.manager->FindConnection(slot.connection));
    // The frames carry the kick to the client and the loss of its connection back to the host,
    // which then frees the slot.
    Frames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"kicked, connected=no", "disconnect"}));
    EXPECT_EQ(host.manager->lobbySlotCount(), 1);
    EXPECT_EQ(client.manager->client(), nullptr);
    EXPECT_EQ(client.manager->status(), STATUS::LOBBY);
}

TEST_F(LobbyTest, ExitFlows) {
    auto& host = AddLobby("Host");
    auto& client = AddLobby("Client");
    Host(host);
    Join(client, host);

    // A client in a room of two leaves at once, destroying nothing.
    Answer clientExit;
    client.manager->RequestExitMatch(RecordBasic(clientExit));
    // The answer comes inside the call, with no match maker reply and no frame. The host learns of
    // it over the network during the frames that follow.
    EXPECT_EQ(clientExit.calls, 1);
    EXPECT_TRUE(clientExit.success);
    EXPECT_EQ(clientExit.info, "");
    EXPECT_EQ(client.matchMaker->calls().size(), 1u) << "only the join";
    Frames(3);
    EXPECT_EQ(host.manager->lobbySlotCount(), 1);

    // The host alone destroys the match first; a failed destroy still ends in the exit.
    Answer hostExit;
    host.manager->RequestExitMatch(RecordBasic(hostExit));
    EXPECT_EQ(host.matchMaker->calls().back().text, "destroy networkId=7 domain=0");
    EXPECT_EQ(hostExit.calls, 0);
    host.matchMaker->Answer(false, "gone already");
    Frames(1);
    EXPECT_EQ(hostExit.calls, 1);
    // The exit reports its own success; the failure of the destroy and its text are not passed on.
    EXPECT_TRUE(hostExit.success);
    EXPECT_FALSE(host.manager->isHosting());
    EXPECT_FALSE(host.manager->isRequestProcessing());
    EXPECT_EQ(host.manager->status(), STATUS::LOBBY);
    EXPECT_EQ(m_network->linkCount(), 0);
}

TEST_F(LobbyTest, TheLoadMessageIsHeardAndThePlaySceneMeansPlaying) {
    engine.RegisterScene("Play", [] {});
    auto& host = AddLobby("Host");
    auto& client = AddLobby("Client");
    // Set on the client alone, since it is the client's status that the scene change has to move.
    client.manager->playScene = "Play";
    Host(host);
    Join(client, host);
    int loads = 0;
    NetLobbyManager::onLoadPlayScene.Add([&loads] { ++loads; });
    // The message is sent by hand over the connection in slot 1. It raises the event and a log
    // line; the scene itself is loaded by the test further down.
    host.manager->FindConnection(host.manager->lobbySlots()[1].connection)
        ->Send(NetLobbyManager::MsgLoadPlayScene);
    Frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains("LoadPlaySceneMessageHandler"));

    engine.LoadScene("Play");
    Frames(2);
    // PLAY_GAME follows from the active scene's name being equal to the client's playScene.
    EXPECT_EQ(client.manager->status(), STATUS::PLAY_GAME);
}

TEST_F(LobbyTest, AllPlayersReadyChangesNoScene) {
    engine.RegisterScene("Play", [] {});
    auto& host = AddLobby("Host");
    // The scene is registered and named on the host, so a switch would be possible; an unchanged
    // scene name therefore means something.
    host.manager->playScene = "Play";
    Host(host);
    const std::string before = engine.activeSceneName();
    host.manager->OnLobbyServerPlayersReady();
    Frames(2);
    EXPECT_EQ(engine.activeSceneName(), before);
    EXPECT_TRUE(log.Contains("OnLobbyServerPlayersReady()"));
}

TEST_F(LobbyTest, AnAnswerAfterTheLobbyIsGoneIsDropped) {
    testing_support::LoopbackServer server;
    // Atomic because the handler runs on a server thread while the test polls the flag.
    std::atomic<bool> asked = false;
    server.Post("/match/list", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        // Keeps the reply back, so that the lobby is destroyed while its request is under way.
        server.Hold(2);
        res.set_content(R"({"matches": []})", "application/json");
    });
    auto* entity = engine::Entity::Create("Lobby");
    auto* lobby = entity->AddComponent<NetLobbyManager>();
    // Built without AddLobby, so that the manager sends its request to this address and not to the
    // scripted match maker.
    lobby->settings().matchMakerAddress = server.url("");
    lobby->RequestStatusMatching([](bool) {});
    int answers = 0;
    lobby->RequestListMatches(
        0, 10,
        [&answers](bool, const std::string&, const std::vector<services::MatchInfoSnapshot>&) { ++answers; });
    // Waits until the request has reached the server, for at most 200 pauses of 5 ms, about one
    // second. Destroying the lobby sooner could end the request before it was sent.
    for (int i = 0; i < 200 && !asked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Destroy(entity);
    Frames(3);
    EXPECT_EQ(answers, 0);
}

}  // namespace
