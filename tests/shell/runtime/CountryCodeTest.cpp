/*
 * Looks up the player's country code from a list of services served on a loopback server, from
 * files or from an address that refuses connections. The services named in a settings file are
 * tried in order until one gives the code as text, and "US" is the answer when none does. Each
 * lookup test prepares the settings in a temporary data folder and then calls Lookup(), which runs
 * frames until the completion arrives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/io/Resources.h"
#include "shell/runtime/EngineManager.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using Zendra::EngineManager;

namespace {

// The lookup's settings name services on a loopback server of the test; the engine manager is placed.
class CountryCodeTest : public testing_support::ShellTest {
protected:
    CountryCodeTest() {
        engine::Application::SetDataPath(data.path().string());
        engine::Entity::Create("EngineManager")->AddComponent<EngineManager>();
        // The routes cover the ways a service can answer: two spellings of the key, both at once,
        // neither, a body that is no JSON, a number instead of a text, and an error status.
        Route("/country_code", 200, R"({"ip": "127.0.0.1", "country_code": "KR"})");
        Route("/countryCode", 200, R"({"status": "success", "countryCode": "JP"})");
        Route("/both", 200, R"({"countryCode": "JP", "country_code": "KR"})");
        Route("/neither", 200, R"({"country": "Korea"})");
        Route("/not-json", 200, "<html>busy</html>");
        Route("/not-a-text", 200, R"({"country_code": 82})");
        // The body would be a valid answer, so a lookup that ignored the status would return "DE"
        // instead of going on.
        Route("/error", 500, R"({"country_code": "DE"})");
    }
    // The body of the destructor runs before the members go, so the data path no longer points at
    // the temporary folder when that is destroyed.
    ~CountryCodeTest() override { engine::Application::SetDataPath(""); }

    void Route(const std::string& path, int status, std::string body) {
        // Status and body are copied into the handler, which runs after Route() has returned. It
        // runs on a thread of the server, hence the atomic counter for bad headers.
        server.Get(path, [this, status, body](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Content-Type") != "application/json") ++badHeaders;
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    // Two names a and b become {"services": ["a", "b"]}. The names are not escaped, so they must
    // not contain quotes or backslashes.
    void UseServices(const std::vector<std::string>& services) {
        std::string list;
        for (const auto& s : services) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        data.Write(EngineManager::COUNTRY_CODE_SETTINGS, "{\"services\": [" + list + "]}");
    }

    // Starts a lookup and runs frames until its completion, for at most a few seconds.
    std::optional<std::string> Lookup() {
        // Stays empty when no completion arrives in time, which then fails the caller's comparison
        // with a code.
        std::optional<std::string> result;
        int completions = 0;
        const bool started =
            EngineManager::GetCountryCode(Zendra::EventEx::On<std::string>([&](const std::string& code) {
                result = code;
                ++completions;
            }));
        EXPECT_TRUE(started);
        // The completion has to come in a later frame, even when the lookup fails early, so that
        // callers can finish their own set-up first.
        EXPECT_FALSE(result) << "the completion came inside the call";
        // The limit is in real time because the server answers on its own threads; the short sleep
        // in the loop gives them room.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!result && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few more frames would reveal a second completion. Zero is accepted here because a
        // timeout already shows in the empty result.
        Frames(3);
        EXPECT_LE(completions, 1);
        return result;
    }

    testing_support::TempFolder data;
    testing_support::LoopbackServer server;
    std::atomic<int> badHeaders{0};
};

TEST_F(CountryCodeTest, FirstServiceThatNamesTheCountryAnswers) {
    struct Case {
        std::vector<std::string> paths;
        std::string code;
    };
    // The first two cases swap the same services, so the order decides between "KR" and "JP". With
    // both keys in one reply "country_code" wins, and two failures in a row end in "US".
    const std::vector<Case> cases = {
        {{"/country_code", "/countryCode"}, "KR"},
        {{"/countryCode", "/country_code"}, "JP"},
        {{"/both"}, "KR"},
        {{"/error", "/countryCode"}, "JP"},
        {{"/not-json", "/country_code"}, "KR"},
        {{"/neither", "/countryCode"}, "JP"},
        {{"/not-a-text", "/countryCode"}, "JP"},
        {{"/error", "/neither"}, "US"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> urls;
        for (const auto& path : c.paths) urls.push_back(server.url(path));
        UseServices(urls);
        EXPECT_EQ(Lookup(), c.code) << c.paths.front();
    }
    // Counted over all cases: each request to the server has to carry the JSON content type.
    EXPECT_EQ(badHeaders, 0);
}

TEST_F(CountryCodeTest, TransportFailureGoesOnToTheNextServiceAndThenToTheFallback) {
    // Nothing listens on the closed server's port.
    int closedPort = 0;
    {
        // Opened just to obtain a port number and closed again at the end of the block, so that a
        // connection to it is refused.
        testing_support::LoopbackServer closed;
        closedPort = closed.port();
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    UseServices({refused, server.url("/countryCode")});
    EXPECT_EQ(Lookup(), "JP");
    // The same failure twice shows that the lookup ends with the fallback when the list is used
    // up.
    UseServices({refused, refused});
    EXPECT_EQ(Lookup(), "US");
}

TEST_F(CountryCodeTest, FileAddressesServeAsWell) {
    data.Write("reply.json", R"({"country_code": "FR"})");
    // A missing file counts as a failed service, just like a refused connection, and the next
    // entry is tried.
    UseServices({"file://" + (data / "missing.json").string(), "file://" + (data / "reply.json").string()});
    EXPECT_EQ(Lookup(), "FR");
}

TEST_F(CountryCodeTest, MissingOrBrokenSettingsGiveTheFallbackLater) {
    // No settings have been written yet, and the fallback still arrives through the normal
    // completion.
    EXPECT_EQ(Lookup(), "US");
    // Cut off in the middle, so the file exists but cannot be parsed.
    data.Write(EngineManager::COUNTRY_CODE_SETTINGS, "{\"services\": ");
    EXPECT_EQ(Lookup(), "US");
    EXPECT_TRUE(log.Contains(EngineManager::COUNTRY_CODE_SETTINGS));
}

TEST_F(CountryCodeTest, ShippedSettingsNameTwoServices) {
    // Turns away from the temporary folder, so that the settings do not come from there.
    engine::Application::SetDataPath("");
    auto text = engine::Resources::LoadText(EngineManager::COUNTRY_CODE_SETTINGS);
    ASSERT_TRUE(text);
    // With exceptions switched off, a parse error gives a discarded value, which then fails the
    // is_object() check instead of throwing.
    const auto settings = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(settings.is_object());
    ASSERT_EQ(settings["services"].size(), 2u);
    for (const auto& service : settings["services"]) EXPECT_TRUE(service.is_string());
}

}  // namespace
