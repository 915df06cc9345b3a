#pragma once
// Lobby managers in a headless engine, each on the same in-process network with a scripted match maker
// of its own. The lobby's static events are emptied before and after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/lobby/NetLobbyManager.h"
#include "services/net/InProcessTransport.h"
#include "services/net/ScriptedMatchMaker.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class LobbyTest : public EngineTest {
protected:
    using STATUS = Vantor::NetLobbyManager::STATUS;

    struct Lobby {
        Vantor::NetLobbyManager* manager = nullptr;
        // Owned by the manager once it started its match maker.
        services::ScriptedMatchMaker* matchMaker = nullptr;
    };

    LobbyTest() { ClearEvents(); }
    ~LobbyTest() override { ClearEvents(); }

    static void ClearEvents() {
        using M = Vantor::NetLobbyManager;
        M::onLobbyClientEnter.DeleteAll();
        M::onLobbyClientExit.DeleteAll();
        M::onLobbyClientDisconnect.DeleteAll();
        M::onPlayerKicked.DeleteAll();
        M::onLoadPlayScene.DeleteAll();
        M::onChangedStatus = nullptr;
        M::onRequesting = nullptr;
    }

    Lobby& AddLobby(const std::string& name) {
        auto* entity = engine::Entity::Create(name);
        auto lobby = std::make_unique<Lobby>();
        Lobby* raw = lobby.get();
        raw->manager = entity->AddComponent<Vantor::NetLobbyManager>();
        raw->manager->settings().bindAddress = "127.0.0.1";
        raw->manager->settings().maxPlayers = 4;
        raw->manager->SetTransportFactory(
            [network = m_network] { return std::make_unique<services::InProcessTransport>(network); });
        raw->manager->SetMatchMakerFactory([raw] {
            auto matchMaker = std::make_unique<services::ScriptedMatchMaker>();
            raw->matchMaker = matchMaker.get();
            return matchMaker;
        });
        m_lobbies.push_back(std::move(lobby));
        return *raw;
    }

    static void Matching(Lobby& lobby) {
        lobby.manager->RequestStatusMatching([](bool) {});
    }

    // The lobby hosts a match: matching, a create answered with `networkId`.
    void Host(Lobby& lobby, services::NetworkID networkId = 7) {
        Matching(lobby);
        lobby.manager->RequestCreateMatch("Room", 4,
                                          [](bool, const std::string&, const services::MatchInfo&) {});
        lobby.matchMaker->Answer(true, "", {networkId, "127.0.0.1", lobby.manager->listenPort()});
        Frames(1);
    }

    // The lobby joins the match `host` hosts and enters its room.
    void Join(Lobby& lobby, Lobby& host) {
        Matching(lobby);
        lobby.manager->RequestJoinMatch(7, [](bool, const std::string&, const services::MatchInfo&) {});
        lobby.matchMaker->Answer(true, "", {7, "127.0.0.1", host.manager->listenPort()});
        Frames(4);
    }

    std::shared_ptr<services::InProcessNetwork> m_network = std::make_shared<services::InProcessNetwork>();
    std::vector<std::unique_ptr<Lobby>> m_lobbies;
};

}  // namespace testing_support
