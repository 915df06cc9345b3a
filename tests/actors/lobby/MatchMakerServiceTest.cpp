/*
 * Runs the HTTP match maker client against a live service and checks what the service keeps and
 * answers. Create and List turn the client's callback requests into plain calls: they start a
 * request, pump the client until the callback has set a flag, and return what it delivered. The
 * tests can therefore read as a sequence in which each answer reflects the requests before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "services/net/HttpMatchMaker.h"
#include "tests/actors/lobby/MatchMakerProcess.h"

namespace {

using services::HttpMatchMaker;
using services::MatchInfo;
using services::MatchInfoSnapshot;

// The client against the service started for the test; each request waited for (at most five seconds).
class MatchMakerServiceTest : public ::testing::Test {
protected:
    MatchMakerServiceTest() : client(service.address(), 5) {}

    // Taken by reference, so the loop sees the flag change when a callback sets it during an
    // update. By value it would run until the time is up.
    void Wait(const bool& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until) {
            client.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done) << "no answer in time";
    }
    MatchInfo Create(const std::string& name, std::uint16_t port, const std::string& password = "") {
        // The port is asked of a source rather than passed to CreateMatch, so each match gets its
        // own source first. Nothing listens on these ports; the service only hands them back to
        // whoever joins.
        client.SetHostPortSource([port] { return port; });
        bool done = false;
        MatchInfo created;
        EXPECT_TRUE(client.CreateMatch(name, 4, true, password, "", "", 0, 0,
                                       [&](bool ok, const std::string& info, const MatchInfo& match) {
                                           EXPECT_TRUE(ok) << info;
                                           created = match;
                                           done = true;
                                       }));
        Wait(done);
        return created;
    }
    std::vector<MatchInfoSnapshot> List(int page, int pageSize) {
        bool done = false;
        std::vector<MatchInfoSnapshot> listed;
        client.ListMatches(
            page, pageSize, "", true, 0, 0,
            [&](bool ok, const std::string& info, const std::vector<MatchInfoSnapshot>& matches) {
                EXPECT_TRUE(ok) << info;
                listed = matches;
                done = true;
            });
        Wait(done);
        return listed;
    }

    // Declared before the client, so the service is running and its address known when the client
    // is constructed, and it outlives the client on the way down.
    testing_support::MatchMakerProcess service;
    HttpMatchMaker client;
};

TEST_F(MatchMakerServiceTest, CreateListJoinAndDestroy) {
    const MatchInfo first = Create("first", 5001);
    EXPECT_EQ(first.address, "127.0.0.1");
    EXPECT_EQ(first.port, 5001);
    Create("hidden", 5002, "secret");
    const MatchInfo second = Create("second", 5003);
    Create("third", 5004);

    // Pages of two over the three public matches, oldest first; the private one is left out.
    auto page0 = List(0, 2);
    auto page1 = List(1, 2);
    ASSERT_EQ(page0.size(), 2u);
    ASSERT_EQ(page1.size(), 1u);
    EXPECT_EQ(page0[0].name, "first");
    EXPECT_EQ(page0[1].name, "second");
    EXPECT_EQ(page1[0].name, "third");
    // The creator counts as the first member, so a new match has size 1 of 4.
    EXPECT_EQ(page0[0].currentSize, 1);
    EXPECT_EQ(page0[0].maxSize, 4);
    // Page 2 would start at the fifth match of three; a page past the end is a successful answer
    // with an empty list, as List expects ok.
    EXPECT_TRUE(List(2, 2).empty());

    bool done = false;
    client.JoinMatch(second.networkId, "", "", "", 0, 0,
                     [&](bool ok, const std::string& info, const MatchInfo& match) {
                         EXPECT_TRUE(ok) << info;
                         EXPECT_EQ(match.address, "127.0.0.1");
                         EXPECT_EQ(match.port, 5003);
                         done = true;
                     });
    Wait(done);
    // Listed oldest first, "second" is still at index 1, and the join took its size from 1 to 2.
    EXPECT_EQ(List(0, 2)[1].currentSize, 2);

    done = false;
    client.DestroyMatch(first.networkId, 0, [&](bool ok, const std::string& info) {
        EXPECT_TRUE(ok) << info;
        done = true;
    });
    Wait(done);
    // Three public matches less the destroyed one make two; the private one stays out of the
    // count.
    EXPECT_EQ(List(0, 10).size(), 2u);

    done = false;
    client.JoinMatch(first.networkId, "", "", "", 0, 0,
                     [&](bool ok, const std::string& info, const MatchInfo&) {
                         // Joining a match that is gone still gets an answer, with ok false and
                         // the id in the text, so the wait ends normally.
                         EXPECT_FALSE(ok);
                         EXPECT_EQ(info, "no match " + std::to_string(first.networkId));
                         done = true;
                     });
    Wait(done);
}

TEST_F(MatchMakerServiceTest, ACreateWithoutAHostPortDoesNotStart) {
    // Port 0 stands for no host port. The call returns null at once, so there is no request to
    // wait for and no callback is needed.
    client.SetHostPortSource([] { return std::uint16_t{0}; });
    EXPECT_EQ(client.CreateMatch("x", 4, true, "", "", "", 0, 0, nullptr), nullptr);
}

}  // namespace
