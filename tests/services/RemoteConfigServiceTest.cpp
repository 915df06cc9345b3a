/*
 * Checks how remote configuration values are read as types, how fetched values replace defaults,
 * and how the local service fetches from files and over HTTP. A fetch only stores values; readers
 * see them after an activation, and keys without an active value fall back to the defaults.
 * Fetches end on worker threads, so the local tests go through two helpers that wait for a limited
 * time. The scripted service ends its fetches when the test says so.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "services/LocalRemoteConfig.h"
#include "services/ScriptedRemoteConfig.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

struct LongCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the 0 in failing rows is a filler.
    std::int64_t value;
};

TEST(ConfigValueTest, LongValueReadsTheWholeTextOrFails) {
    // 4294967297 is 2^32 + 1, so it would come out as 1 if cut to 32 bits. One above the largest
    // 64-bit value must fail rather than wrap. Spaces around the number and a single sign are
    // accepted, but leftover text, as in "12abc" or "1.5", fails the whole read.
    const LongCase cases[] = {
        {"4294967297", true, 4294967297},  {" 42 ", true, 42}, {"+7", true, 7}, {"-9", true, -9},
        {"9223372036854775807", true, INT64_MAX}, {"9223372036854775808", false, 0}, {"1.5", false, 0},
        {"12abc", false, 0}, {"", false, 0}, {"+", false, 0}, {"+-1", false, 0},
    };
    for (const LongCase& c : cases) {
        const ReadResult<std::int64_t> read = ConfigValue(c.text, ValueSource::RemoteValue).LongValue();
        EXPECT_EQ(read.ok(), c.ok) << c.text;
        // The value is read only if the result has one; a disagreement about ok has already been
        // reported above.
        if (read.ok() && c.ok) {
            EXPECT_EQ(read.value(), c.value) << c.text;
        }
        if (!read.ok()) {
            EXPECT_FALSE(read.error().empty()) << c.text;
        }
    }
}

TEST(ConfigValueTest, DoubleValueAndAKeyWithoutValue) {
    EXPECT_DOUBLE_EQ(ConfigValue("1.25", ValueSource::DefaultValue).DoubleValue().value(), 1.25);
    EXPECT_DOUBLE_EQ(ConfigValue("1e3", ValueSource::RemoteValue).DoubleValue().value(), 1000.0);
    EXPECT_FALSE(ConfigValue("one", ValueSource::RemoteValue).DoubleValue().ok());

    // Built without text or source, this is the same StaticValue that a lookup of an unknown key
    // gives, and each typed read reports failure instead of a zero.
    const ConfigValue unknown;
    EXPECT_EQ(unknown.source(), ValueSource::StaticValue);
    EXPECT_FALSE(unknown.StringValue().ok());
    EXPECT_FALSE(unknown.LongValue().ok());
    EXPECT_FALSE(unknown.DoubleValue().ok());
    // An empty text that was set is a value.
    EXPECT_EQ(ConfigValue("", ValueSource::RemoteValue).StringValue().value(), "");
}

TEST(ConfigValueTest, DefaultsAreKeptAsTexts) {
    EXPECT_EQ(DefaultValue(10).text(), "10");
    EXPECT_EQ(DefaultValue(4294967297LL).text(), "4294967297");
    EXPECT_EQ(DefaultValue(true).text(), "true");
    // The text is the short form, not the longer digits of the nearest double, so the default
    // reads the way it was written.
    EXPECT_EQ(DefaultValue(0.1).text(), "0.1");
    EXPECT_EQ(DefaultValue("{\"a\":1}").text(), "{\"a\":1}");
}

TEST(RemoteConfigValuesTest, ActivatedValuesComeBeforeDefaults) {
    ScriptedRemoteConfig config;
    config.SetDefaultsAsync({{"A", "default"}, {"B", 2}});
    config.SetServerValues({{"A", "remote"}});
    // Setting the server's values changes nothing for readers until they are both fetched and
    // activated.
    EXPECT_EQ(config.GetValue("A").StringValue().value(), "default");

    // Fetched but not activated: still the defaults.
    config.FetchAsync(nullptr);
    config.CompleteFetches();
    EXPECT_EQ(config.GetValue("A").StringValue().value(), "default");
    // The first activation takes over the fetched values and returns true; the second finds
    // nothing new and returns false, but the values stay active.
    EXPECT_TRUE(config.Activate());
    EXPECT_FALSE(config.Activate());  // nothing new
    EXPECT_EQ(config.GetValue("A").source(), ValueSource::RemoteValue);
    EXPECT_EQ(config.GetValue("A").StringValue().value(), "remote");
    // The server sent no B, so its default still answers after activation: activated values cover
    // the defaults key by key and do not replace the whole set.
    EXPECT_EQ(config.GetValue("B").LongValue().value(), 2);
    EXPECT_EQ(config.GetValue("C").source(), ValueSource::StaticValue);
}

TEST(RemoteConfigValuesTest, ScriptedFetchEndsOnAWorkerThreadOnlyWhenCompleted) {
    ScriptedRemoteConfig config;
    config.SetFetchScript({TaskStatus::Faulted, "no network", LastFetchStatus::Failure, FetchFailureReason::Error, {}});
    // A default thread id stands for no thread, so it shows below that the continuation has not
    // run yet.
    std::thread::id ranOn;
    TaskOutcome seen;
    config.FetchAsync([&](const TaskOutcome& outcome) {
        ranOn = std::this_thread::get_id();
        seen = outcome;
    });
    EXPECT_EQ(config.pendingFetches(), 1);
    EXPECT_EQ(ranOn, std::thread::id());
    // Returns only after the continuation has finished, which is why the two captured locals can
    // be read next without a lock.
    config.CompleteFetches();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(seen.status, TaskStatus::Faulted);
    EXPECT_EQ(seen.message, "no network");
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST(RemoteConfigDocumentTest, MembersBecomeTexts) {
    std::string error;
    const auto values = LocalRemoteConfig::ParseDocument(
        R"({"S": "text", "N": 4294967297, "F": 1.5, "B": true, "O": {"x": 1}, "L": [1, 2], "Z": null})", error);
    // Stops the test here on failure, since the lookups below need a parsed result.
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->at("S"), "text");
    EXPECT_EQ(values->at("N"), "4294967297");
    EXPECT_EQ(values->at("F"), "1.5");
    EXPECT_EQ(values->at("B"), "true");
    // Nested objects and lists are kept as compact JSON text, without the spaces of the source.
    EXPECT_EQ(values->at("O"), R"({"x":1})");
    EXPECT_EQ(values->at("L"), "[1,2]");
    // A null member leaves no entry at all, not an empty text.
    EXPECT_FALSE(values->contains("Z"));

    // Valid JSON is not enough: an array or a bare string is refused because the document must be
    // an object. Cut-off text and a byte that is not valid UTF-8 are refused too.
    for (const char* bad : {"[1, 2]", "\"text\"", "{\"a\": ", "", "{\"a\": \"\xff\"}"}) {
        // Without this, the message of the previous round would satisfy the check that an error
        // was given.
        error.clear();
        EXPECT_FALSE(LocalRemoteConfig::ParseDocument(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Starts a fetch and waits (bounded) for its continuation; the outcome and the thread it ran on.
struct FetchResult {
    TaskOutcome outcome;
    std::thread::id thread;
};
FetchResult FetchAndWait(IRemoteConfig& config) {
    // Shared with the continuation because the wait below can give up first; a late answer then
    // still has a live promise to set.
    auto promise = std::make_shared<std::promise<FetchResult>>();
    auto future = promise->get_future();
    config.FetchAsync([promise](const TaskOutcome& outcome) { promise->set_value({outcome, std::this_thread::get_id()}); });
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the fetch did not end in time";
        // Canceled matches neither outcome the tests look for, so a timeout fails their status
        // checks as well.
        return {{TaskStatus::Canceled, "timeout"}, {}};
    }
    return future.get();
}

// False means that nothing was activated or that the wait ran out; only the second also records a
// failure.
bool ActivateAndWait(IRemoteConfig& config) {
    std::shared_future<bool> future = config.FetchAndActivateAsync();
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the fetch-and-activate did not end in time";
        return false;
    }
    return future.get();
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    // The framework makes a new fixture object for each test, so documents written by one test are
    // not seen by the next.
    testing_support::TempFolder folder;
};

TEST_F(LocalRemoteConfigTest, FetchesADocumentFileOnAWorkerThreadAndActivatesIt) {
    // The document starts with a UTF-8 byte order mark, which has to be skipped before parsing.
    folder.Write("config.json", "\xEF\xBB\xBF{\"LEVEL\": 7, \"NAME\": \"gostop\"}");
    LocalRemoteConfig config({(folder / "config.json").string()});
    config.SetDefaultsAsync({{"LEVEL", 1}});

    const FetchResult fetched = FetchAndWait(config);
    EXPECT_EQ(fetched.outcome.status, TaskStatus::RanToCompletion) << fetched.outcome.message;
    EXPECT_NE(fetched.thread, std::this_thread::get_id());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("LEVEL").LongValue().value(), 1);  // not active yet

    EXPECT_TRUE(ActivateAndWait(config));
    EXPECT_EQ(config.GetValue("LEVEL").LongValue().value(), 7);
    EXPECT_EQ(config.GetValue("NAME").StringValue().value(), "gostop");

    // The same document through a file:// address.
    LocalRemoteConfig byAddress({"file://" + (folder / "config.json").string()});
    EXPECT_TRUE(ActivateAndWait(byAddress));
    EXPECT_EQ(byAddress.GetValue("LEVEL").LongValue().value(), 7);
}

// A path without a file and a document cut off in the middle end the same way: a faulted outcome
// with a message, and the reason Error rather than Throttled. Nothing was ever fetched, so the
// activation has nothing to take.
TEST_F(LocalRemoteConfigTest, MissingOrBrokenDocumentIsAFailedFetch) {
    folder.Write("broken.json", "{\"LEVEL\": ");
    for (const std::string& address : {(folder / "missing.json").string(), (folder / "broken.json").string(),
                                       std::string()}) {
        LocalRemoteConfig config({address});
        const FetchResult fetched = FetchAndWait(config);
        EXPECT_EQ(fetched.outcome.status, TaskStatus::Faulted) << address;
        EXPECT_FALSE(fetched.outcome.message.empty()) << address;
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure) << address;
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error) << address;
        EXPECT_FALSE(ActivateAndWait(config)) << address;
    }
}

TEST_F(LocalRemoteConfigTest, FetchesWithinTheMinimumIntervalAreThrottledButFetchedValuesStillActivate) {
    folder.Write("config.json", "{\"A\": \"1\"}");
    LocalRemoteConfig config({(folder / "config.json").string(), 3600});

    EXPECT_EQ(FetchAndWait(config).outcome.status, TaskStatus::RanToCompletion);
    // Comes well inside the 3600 seconds since the first fetch, so it is faulted without replacing
    // the values already fetched. Info describes this latest attempt, while the first fetch's
    // values wait for activation.
    const FetchResult second = FetchAndWait(config);
    EXPECT_EQ(second.outcome.status, TaskStatus::Faulted);
    const ConfigInfo info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(info.throttledEndTime.Ticks(), info.fetchTime.Ticks());
    // The first fetch's values are activated although this fetch is throttled.
    EXPECT_TRUE(ActivateAndWait(config));
    EXPECT_EQ(config.GetValue("A").StringValue().value(), "1");
}

TEST_F(LocalRemoteConfigTest, FetchesOverHttp) {
    testing_support::LoopbackServer server;
    server.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"GREETING": "hello", "COUNT": 3})", "application/json");
    });
    // The interval of 0 allows fetches in a row. The timeout of 2 seconds is shorter than the
    // helpers' 5, so a stuck request ends as a fault of the service and not as a timeout of the
    // test.
    LocalRemoteConfig config({server.url("/config.json"), 0, 2});
    EXPECT_TRUE(ActivateAndWait(config));
    EXPECT_EQ(config.GetValue("GREETING").StringValue().value(), "hello");
    EXPECT_EQ(config.GetValue("COUNT").LongValue().value(), 3);

    LocalRemoteConfig missing({server.url("/none.json"), 0, 2});
    const FetchResult fetched = FetchAndWait(missing);
    EXPECT_EQ(fetched.outcome.status, TaskStatus::Faulted);
    // The HTTP status must appear in the message, so a missing document can be told from a failed
    // connection.
    EXPECT_NE(fetched.outcome.message.find("404"), std::string::npos) << fetched.outcome.message;
}

TEST_F(LocalRemoteConfigTest, ShippedSettingsNameADocumentInTheDataFolderThatFetches) {
    const LocalRemoteConfig::Settings settings = LocalRemoteConfig::LoadSettings();
    EXPECT_FALSE(settings.documentAddress.empty());
    LocalRemoteConfig config(settings);
    const FetchResult fetched = FetchAndWait(config);
    EXPECT_EQ(fetched.outcome.status, TaskStatus::RanToCompletion) << fetched.outcome.message;
}

TEST_F(LocalRemoteConfigTest, SettingsOutOfRangeTakeTheirDefaultsAndNoSettingOverflowsTheClocks) {
    folder.Write("document.json", "{\"A\": \"1\"}");
    const std::string document = "file://" + (folder / "document.json").string();
    struct Case {
        // Kept as text and pasted into the JSON unquoted, so the parser meets each number exactly
        // as written here.
        std::string interval, timeout;
        double readInterval, readTimeout;
        bool logged;
    };
    const LocalRemoteConfig::Settings defaults;
    const double maxInterval = LocalRemoteConfig::MAX_FETCH_INTERVAL_SECONDS;
    // In the first three rows both settings are out of range, and each falls back to its default
    // with an error in the log. 9.3e9 seconds is 9.3e18 nanoseconds, just above the 9.22e18 that a
    // signed 64-bit count can hold. The fourth row shows that the largest interval itself is still
    // accepted.
    const Case cases[] = {
        {"1e30", "1e30", defaults.minimumFetchIntervalSeconds, defaults.timeoutSeconds, true},
        {"-1", "-0.5", defaults.minimumFetchIntervalSeconds, defaults.timeoutSeconds, true},
        {"1.7976931348623157e308", "9.3e9", defaults.minimumFetchIntervalSeconds, defaults.timeoutSeconds,
         true},
        {std::to_string(maxInterval), "3600", maxInterval, 3600, false},
        {"60", "2.5", 60, 2.5, false},
    };
    engine::Application::SetDataPath(folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval + " / " + c.timeout);
        // Made anew for each case, so an error logged for one row cannot count for the next.
        testing_support::LogCapture log;
        folder.Write(LocalRemoteConfig::SETTINGS_FILE,
                     "{\"documentAddress\": \"" + document + "\", \"minimumFetchIntervalSeconds\": " +
                         c.interval + ", \"timeoutSeconds\": " + c.timeout + "}");
        const LocalRemoteConfig::Settings settings = LocalRemoteConfig::LoadSettings();
        EXPECT_EQ(settings.minimumFetchIntervalSeconds, c.readInterval);
        EXPECT_EQ(settings.timeoutSeconds, c.readTimeout);
        EXPECT_EQ(log.Contains(LocalRemoteConfig::SETTINGS_FILE, engine::LogLevel::Error), c.logged);
        LocalRemoteConfig config(settings);
        EXPECT_TRUE(ActivateAndWait(config));
    }
    // The data path is shared by the whole process, so it is put back before later tests load
    // their settings.
    engine::Application::SetDataPath("");
    // Settings made in code are not checked, and still bound every clock they reach.
    LocalRemoteConfig config({document, 1e30, 1e30});
    EXPECT_TRUE(ActivateAndWait(config));
    // An interval this large has to be limited when the end of the wait is computed. If it
    // overflowed to a time in the past, this fetch would go through instead of being throttled.
    EXPECT_EQ(FetchAndWait(config).outcome.status, TaskStatus::Faulted);
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
}

TEST_F(LocalRemoteConfigTest, DestroyingTheServiceWaitsForItsWorkers) {
    folder.Write("config.json", "{}");
    auto config = std::make_unique<LocalRemoteConfig>(LocalRemoteConfig::Settings{(folder / "config.json").string()});
    bool ran = false;
    config->FetchAsync([&ran](const TaskOutcome&) { ran = true; });
    // The continuation writes to a local by reference, so the destructor must not return while a
    // worker can still run it. Waiting for the workers also makes the plain bool readable without
    // a lock.
    config.reset();
    EXPECT_TRUE(ran);
}

}  // namespace
