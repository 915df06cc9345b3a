/*
 * Exercises ServerConfig against a scripted remote service: when a fetch may start, how its
 * completion reaches the callbacks, and how the typed getters read the active values. A test
 * starts a fetch, ends it with CompleteFetches and runs a frame to have it delivered, which needs
 * a ServerConfig component in the scene. The throttle is passed by advancing the fixture's clock
 * instead of waiting. The loopback test swaps the scripted service for LocalRemoteConfig, reads a
 * document over HTTP and therefore has to poll.
 */
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/storage/AesEncryptor.h"
#include "engine/text/JsonRecord.h"
#include "services/LocalRemoteConfig.h"
#include "tests/shell/ServiceFixture.h"
#include "tests/support/LoopbackServer.h"

using Zendra::EventEx::On;
using Zendra::ServerConfig;
using services::FetchFailureReason;
using services::LastFetchStatus;
using services::TaskStatus;

namespace {

// Sample record for the JSON getters. No served document contains count, so its initial value
// shows what becomes of an absent field.
struct Preset {
    float speed = 1;
    std::string name;
    int count = 0;
};
JSON_FIELDS(Preset, speed, name, count)

// Records the results a fetch callback was called with, and on which thread.
struct Results {
    // Both vectors grow together, one entry per call, so empty values mean that the callback never
    // ran.
    std::vector<bool> values;
    std::vector<std::thread::id> threads;
    // The returned callback captures this, so the Results object must stay in place and outlive
    // the delivery of the fetch it is given to.
    On<bool> callback() {
        return On<bool>([this](bool result) {
            values.push_back(result);
            threads.push_back(std::this_thread::get_id());
        });
    }
};

// The service is ready and a ServerConfig component is in the scene.
class ServerConfigTest : public testing_support::ServiceTest {
protected:
    void SetUp() override {
        MakeServiceReady();
        // Kept so that tests can switch on the version check or destroy the entity and so stop
        // deliveries.
        component = engine::Entity::Create("config")->AddComponent<ServerConfig>();
    }

    // Initialize, the fetch ends by the script, one frame delivers it.
    void InitializeAndDeliver(const services::ConfigDefaults& defaults = {}) {
        ServerConfig::Initialize(defaults);
        remote->CompleteFetches();
        Frames(1);
        // A fatal assertion leaves only this helper, not the calling test, which would go on with
        // an uninitialised config and report follow-up failures.
        ASSERT_TRUE(ServerConfig::isInitialized.value());
    }

    ServerConfig* component = nullptr;
};

TEST_F(ServerConfigTest, FetchStartsAreThrottledForFiveSecondsOfRealTime) {
    Results first, refused, later;
    EXPECT_TRUE(ServerConfig::FetchAsync(first.callback()));
    clock().Advance(1);
    EXPECT_FALSE(ServerConfig::FetchAsync(refused.callback()));
    // Counted from the accepted start, 1 + 3.9 = 4.9 seconds is still too early, and 0.2 more
    // makes 5.1. The refusal in between must not restart the wait, or the last call would be
    // refused too.
    clock().Advance(3.9);
    EXPECT_FALSE(ServerConfig::FetchAsync(refused.callback()));
    clock().Advance(0.2);
    EXPECT_TRUE(ServerConfig::FetchAsync(later.callback()));
    EXPECT_EQ(remote->fetchCount(), 2);

    remote->CompleteFetches();
    // The extra frames give a refused callback the chance to show up if it had been queued after
    // all.
    Frames(3);
    EXPECT_EQ(first.values, std::vector<bool>{true});
    EXPECT_EQ(later.values, std::vector<bool>{true});
    EXPECT_TRUE(refused.values.empty());
}

TEST_F(ServerConfigTest, InitializeResetsTheThrottleAndRegistersTheDefaults) {
    EXPECT_TRUE(ServerConfig::FetchAsync(nullptr));
    // No time has passed since the fetch above, so a plain FetchAsync would be refused here. The
    // second fetch shows that Initialize clears the throttle first.
    ServerConfig::Initialize({{"SPEED_FAST", R"({"speed":2})"}, {"LEVEL", 10}});
    EXPECT_EQ(remote->fetchCount(), 2);
    // Defaults are held as text whatever type they were given in, so the number 10 reads back as a
    // string.
    EXPECT_EQ(remote->defaults().at("LEVEL"), "10");
}

TEST_F(ServerConfigTest, CompletionsRunOnTheMainThreadOnlyAfterAFrameInCompletionOrder) {
    std::vector<int> order;
    ServerConfig::FetchAsync(On<bool>([&](bool) { order.push_back(1); }));
    // Moves past the throttle so that the second fetch is accepted and two completions are pending
    // at once.
    clock().Advance(6);
    Results second;
    ServerConfig::FetchAsync(second.callback());
    remote->CompleteFetches();
    // The fetches have ended, but nothing may run inside CompleteFetches; delivery belongs to the
    // frame.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(second.values.empty());
    Frames(1);
    EXPECT_EQ(order, std::vector<int>{1});
    ASSERT_EQ(second.threads.size(), 1u);
    // The test body drives the frames itself, so its own thread is the main thread.
    EXPECT_EQ(second.threads[0], std::this_thread::get_id());
}

TEST_F(ServerConfigTest, WithoutTheComponentNoCompletionIsDelivered) {
    engine.Destroy(component->entity());
    // Lets the destruction go through before the fetch starts, so the completion finds no
    // component to deliver it.
    Frames(1);
    Results results;
    ServerConfig::FetchAsync(results.callback());
    remote->CompleteFetches();
    Frames(3);
    EXPECT_TRUE(results.values.empty());
}

// Bound by object and method instead of as a lambda, which gives the event handler an owner whose
// destruction can be noticed at delivery.
class FetchListener : public engine::Component {
public:
    void OnFetched(bool) { ++calls; }
    int calls = 0;
};

TEST_F(ServerConfigTest, AListenerDestroyedWhileItsFetchRunsIsNotCalled) {
    auto* listener = engine::Entity::Create("listener")->AddComponent<FetchListener>();
    Results other;
    On<bool> both = On<bool>(listener, &FetchListener::OnFetched);
    // Appends a handler without an owner to the same event. Dropping the destroyed listener must
    // not take this one with it.
    Zendra::EventEx::Combine(both, other.callback());
    ServerConfig::FetchAsync(both);
    engine.Destroy(listener->entity());
    Frames(1);
    remote->CompleteFetches();
    Frames(1);
    EXPECT_EQ(other.values, std::vector<bool>{true});
    // The listener's counter must not be read once its entity is destroyed, so the warning serves
    // as the evidence that its call was dropped.
    EXPECT_TRUE(log.Contains("not delivered", engine::LogLevel::Warning));
}

TEST_F(ServerConfigTest, AFailedFetchReportsFalseByItsReason) {
    struct Case {
        services::ScriptedRemoteConfig::FetchScript script;
        const char* logged;
    };
    // The way the task ends and the fetch status vary separately. The third case runs to
    // completion but still reports Pending, which has to count as a failure just as a faulted or
    // canceled task does.
    const Case cases[] = {
        {{TaskStatus::Faulted, "boom", LastFetchStatus::Failure, FetchFailureReason::Error, {}},
         "Fetch failed for unknown reason"},
        {{TaskStatus::Faulted, "", LastFetchStatus::Failure, FetchFailureReason::Throttled, {}}, "Fetch throttled until"},
        {{TaskStatus::RanToCompletion, "", LastFetchStatus::Pending, FetchFailureReason::Invalid, {}},
         "Latest Fetch call still pending."},
        {{TaskStatus::Canceled, "", LastFetchStatus::Failure, FetchFailureReason::Invalid, {}}, "canceled"},
    };
    for (const Case& c : cases) {
        remote->SetFetchScript(c.script);
        Results results;
        // Each pass starts a new fetch, and without this step the second one would be refused by
        // the throttle.
        clock().Advance(6);
        ASSERT_TRUE(ServerConfig::FetchAsync(results.callback()));
        remote->CompleteFetches();
        Frames(1);
        EXPECT_EQ(results.values, std::vector<bool>{false}) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    // None of the failed fetches may go on to activate values.
    EXPECT_EQ(remote->fetchAndActivateCount(), 0);
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
}

TEST_F(ServerConfigTest, AFailedInitialFetchStillInitialisesButSkipsTheVersionCheck) {
    component->m_bAutoClientVersionCheck = true;
    Frames(1);  // the component starts
    int updates = 0, invalid = 0;
    ServerConfig::isInitialized.SetUpdater(On<>([&] { ++updates; }), false);
    ServerConfig::onInvalidClientVersion.Add(On<>([&] { ++invalid; }));
    remote->SetFetchScript({TaskStatus::Faulted, "down", LastFetchStatus::Failure, FetchFailureReason::Error, {}});

    // A requirement of 9.0 is above the application's version, so a check that did run would raise
    // the event. The zero count below therefore means skipped, not passed.
    ServerConfig::Initialize({{ServerConfig::VALID_CLIENT_VERSION, "9.0"}});
    remote->CompleteFetches();
    // Initialisation completes with the delivery, not with the end of the fetch, so it needs the
    // frame that follows.
    EXPECT_FALSE(ServerConfig::isInitialized.value());
    Frames(1);
    EXPECT_TRUE(ServerConfig::isInitialized.value());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(invalid, 0);
    // The defaults answer once initialised, whatever the fetch did.
    EXPECT_EQ(ServerConfig::GetString(ServerConfig::VALID_CLIENT_VERSION, ""), "9.0");
}

TEST_F(ServerConfigTest, ASuccessfulInitialFetchRunsTheAutomaticVersionCheck) {
    component->m_bAutoClientVersionCheck = true;
    Frames(1);
    int invalid = 0;
    ServerConfig::onInvalidClientVersion.Add(On<>([&] { ++invalid; }));
    // The same requirement as in the failed case, but served by a successful fetch, so here the
    // check runs and refuses the client.
    remote->SetServerValues({{ServerConfig::VALID_CLIENT_VERSION, "9.0"}});
    InitializeAndDeliver();
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(remote->fetchAndActivateCount(), 1);
}

TEST_F(ServerConfigTest, InitializeWithoutTheServiceDoesNothing) {
    // SetUp has already made the service ready. Resetting it and putting the same app back leaves
    // an instance whose readiness has not been established, which Initialize must refuse before it
    // touches defaults or fetches.
    ResetServices();
    services::ServiceApp::SetDefaultInstance(app);
    ServerConfig::Initialize({{"A", 1}});
    EXPECT_TRUE(log.Contains("not ready", engine::LogLevel::Error));
    EXPECT_EQ(remote->fetchCount(), 0);
    EXPECT_TRUE(remote->defaults().empty());
    EXPECT_FALSE(ServerConfig::isInitialized.value());
}

TEST_F(ServerConfigTest, GettersGiveTheDefaultBeforeInitialisation) {
    // Set directly on the remote, bypassing Initialize. The values exist, so getting the caller's
    // defaults shows that the getters do not consult the remote yet.
    remote->SetDefaultsAsync({{"A", 5}, {"S", "remote"}});
    EXPECT_EQ(ServerConfig::GetInt("A", 1), 1);
    EXPECT_EQ(ServerConfig::GetString("S", "mine"), "mine");
    EXPECT_FALSE(ServerConfig::GetValue<Preset>("A"));
}

TEST_F(ServerConfigTest, TypedGettersReadTheActiveValuesAndFallBackOnFailure) {
    remote->SetServerValues({{"BIG", "4294967297"}, {"NEG", "-1"}, {"HALF", "2.5"}, {"TEXT", "abc"}, {"S", "hi"}});
    InitializeAndDeliver({{"DEFAULTED", 12}});

    // 4294967297 is 2^32 + 1, so GetInt keeps the low 32 bits and gives 1, while GetLong returns
    // the whole number. An out-of-range integer wraps here instead of falling back to the default.
    EXPECT_EQ(ServerConfig::GetInt("BIG", 0), 1);
    EXPECT_EQ(ServerConfig::GetLong("BIG", 0), 4294967297);
    EXPECT_EQ(ServerConfig::GetInt("NEG", 0), -1);
    EXPECT_DOUBLE_EQ(ServerConfig::GetDouble("HALF", 0), 2.5);
    EXPECT_FLOAT_EQ(ServerConfig::GetFloat("HALF", 0), 2.5f);
    EXPECT_EQ(ServerConfig::GetString("S", ""), "hi");
    // The server sent no such key, so the default registered with Initialize answers before the
    // caller's own 0 is considered.
    EXPECT_EQ(ServerConfig::GetInt("DEFAULTED", 0), 12);

    // A value that is present but unreadable gives the caller's default and logs the key as an
    // error.
    EXPECT_EQ(ServerConfig::GetInt("TEXT", 7), 7);
    EXPECT_TRUE(log.Contains("TEXT\n", engine::LogLevel::Error));
    EXPECT_DOUBLE_EQ(ServerConfig::GetDouble("TEXT", 0.5), 0.5);
    EXPECT_EQ(ServerConfig::GetString("MISSING", "dflt"), "dflt");
    EXPECT_EQ(ServerConfig::GetLong("MISSING", -3), -3);
}

TEST_F(ServerConfigTest, NumbersNoFloatOrDoubleHoldsGiveTheDefault) {
    struct Case {
        const char* text;
        double asDouble;
        float asFloat;
    };
    // 1e300 fits a double but is beyond the float maximum of about 3.4e38, so only GetFloat falls
    // back. Infinities and nan fall back in both getters, while 3.4e38 lies just inside the float
    // range and is kept.
    const Case cases[] = {
        {"1e300", 1e300, 0.25f}, {"-1e39", -1e39, 0.25f}, {"inf", 0.5, 0.25f},
        {"-inf", 0.5, 0.25f},    {"nan", 0.5, 0.25f},     {"3.4e38", 3.4e38, 3.4e38f},
    };
    std::map<std::string, std::string> values;
    // Each text serves as its own key, so the loop below can look a case up by its text.
    for (const Case& c : cases) values[c.text] = c.text;
    remote->SetServerValues(values);
    InitializeAndDeliver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ServerConfig::GetDouble(c.text, 0.5), c.asDouble);
        EXPECT_EQ(ServerConfig::GetFloat(c.text, 0.25f), c.asFloat);
    }
}

TEST_F(ServerConfigTest, RecordsAreReadFromJsonPlainOrEnciphered) {
    const std::string json = R"({"speed": 2.5, "name": "fast"})";
    const auto cipher = Zendra::AesEncryptor::Encrypt(std::string_view(json));
    ASSERT_TRUE(cipher);
    // BAD is cut-off JSON, WRONG is well-formed but has text where speed needs a number, and ENC
    // is the same record as P, enciphered. Both broken forms and a missing key must end in the
    // same fallback.
    remote->SetServerValues({{"P", json}, {"BAD", "{"}, {"WRONG", R"({"speed": "x"})"}, {"ENC", cipher.value()}});
    InitializeAndDeliver();

    const std::optional<Preset> preset = ServerConfig::GetValue<Preset>("P");
    ASSERT_TRUE(preset);
    EXPECT_FLOAT_EQ(preset->speed, 2.5f);
    EXPECT_EQ(preset->name, "fast");
    EXPECT_EQ(preset->count, 0);

    const Preset fallback{9, "fallback", 1};
    for (const char* key : {"BAD", "WRONG", "MISSING"}) {
        EXPECT_EQ(ServerConfig::GetValue<Preset>(key, fallback).name, "fallback") << key;
        EXPECT_TRUE(log.Contains(std::string(key) + "\n", engine::LogLevel::Error)) << key;
    }

    const std::optional<Preset> deciphered = ServerConfig::GetEncryptedValue<Preset>("ENC");
    ASSERT_TRUE(deciphered);
    EXPECT_EQ(deciphered->name, "fast");
    // Plain JSON is not accepted in place of cipher text, so the two getters are not
    // interchangeable for one key.
    EXPECT_FALSE(ServerConfig::GetEncryptedValue<Preset>("P"));
}

TEST(ClientVersionTest, TheFirstDifferingComponentDecides) {
    struct Case {
        const char* required;
        const char* version;
        bool valid;
    };
    // Components compare as numbers from the left, so 1.10 is above 1.9. In 1.5 against 2.0 the
    // first component settles it and the 5 is not considered. A required version longer than the
    // client's, 1.2.5 against 1.2, is still met. The non-numeric and the oversized component do
    // not turn the client away.
    const Case cases[] = {
        {"1.2", "1.2.5", true}, {"1.3", "1.2", false}, {"1.a", "1.0", true}, {"2.0", "2.0", true},
        {"1.5", "2.0", true},   {"1.10", "1.9", false}, {"1.9", "1.10", true}, {"1.2.5", "1.2", true},
        {"3", "2.9.9", false},  {"1..2", "1.0.1", false}, {"99999999999.1", "1.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerConfig::IsValidClientVersion(c.required, c.version), c.valid)
            << c.required << " against " << c.version;
}

TEST_F(ServerConfigTest, CheckClientVersionComparesTheApplicationsVersion) {
    int invalid = 0;
    ServerConfig::onInvalidClientVersion.Add(On<>([&] { ++invalid; }));
    // Answers true and raises nothing before initialisation; the final count of one depends on
    // that.
    EXPECT_TRUE(ServerConfig::CheckClientVersion());  // not initialised
    remote->SetServerValues({{ServerConfig::VALID_CLIENT_VERSION, "1.0.0"}});
    InitializeAndDeliver();
    EXPECT_TRUE(ServerConfig::CheckClientVersion());
    remote->SetServerValues({{ServerConfig::VALID_CLIENT_VERSION, "1.0.1"}});
    clock().Advance(6);
    ServerConfig::FetchAsync(nullptr);
    remote->CompleteFetches();
    // No frame has run since the fetch ended. The new requirement is already active, because only
    // callbacks wait for a frame.
    EXPECT_FALSE(ServerConfig::CheckClientVersion());
    EXPECT_EQ(invalid, 1);
}

TEST_F(ServerConfigTest, ADocumentServedOverLoopbackReachesTheGetters) {
    testing_support::LoopbackServer server;
    server.Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
        // LEVEL is 2^32 + 5, so GetInt gives 5 below. P is a nested object instead of quoted JSON
        // text, and the record getter must read it all the same.
        res.set_content(R"({"LEVEL": 4294967301, "GREETING": "hello", "P": {"speed": 3, "name": "served"}})",
                        "application/json");
    });
    auto local = std::make_shared<services::LocalRemoteConfig>(
        services::LocalRemoteConfig::Settings{server.url("/remote.json"), 0, 2});
    // The component from SetUp stays in the scene and goes on delivering; only the service behind
    // it is exchanged, which has to happen before Initialize.
    ResetServices();
    services::ServiceApp::SetDefaultInstance(std::make_shared<services::ServiceApp>(analytics, local));
    MakeServiceReady();

    Results results;
    ServerConfig::Initialize({{"GREETING", "default"}});
    ServerConfig::FetchAsync(results.callback());  // refused: the initial fetch just started
    // This fetch crosses a real socket and cannot be completed by the script. The loop keeps
    // running frames, since they deliver the completion, and the deadline turns a stuck fetch into
    // a failure instead of a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ServerConfig::isInitialized.value() && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ServerConfig::isInitialized.value());
    EXPECT_EQ(ServerConfig::GetInt("LEVEL", 0), 5);
    // The served text wins over the default registered under the same key.
    EXPECT_EQ(ServerConfig::GetString("GREETING", ""), "hello");
    const Preset preset = ServerConfig::GetValue<Preset>("P", Preset{});
    EXPECT_EQ(preset.name, "served");
    EXPECT_FLOAT_EQ(preset.speed, 3.0f);
    EXPECT_TRUE(results.values.empty());
}

}  // namespace
