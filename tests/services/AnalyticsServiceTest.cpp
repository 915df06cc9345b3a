/*
 * Tests the analytics that write JSON lines to a local file and the scripted ones that answer on
 * demand. Logged lines are gathered first and reach the file through a flush, the timer or the
 * destructor, so a test goes through one of these before it reads the file back. The file tests
 * cover order, exact text and rotation. Readiness checks are answered by callback on another
 * thread, which the last two tests compare with their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/LocalAnalytics.h"
#include "services/ScriptedAnalytics.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

class LocalAnalyticsTest : public testing_support::PersistentDataTest {
protected:
    // Parses with exceptions off: a line that is not valid JSON becomes a discarded value, so it
    // still counts as a line and fails the later comparison instead of ending the test with a
    // throw.
    std::vector<nlohmann::json> Lines(const std::string& name = LocalAnalytics::FILE_NAME) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(persistent.Read(name));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
};

TEST_F(LocalAnalyticsTest, EventsAndPropertiesLandInTheirFileInOrder) {
    LocalAnalytics analytics;
    analytics.LogEvent(IAnalytics::EventLevelStart);
    // One parameter for each kind of value: text, whole number and fraction. Each must keep its
    // JSON type, so 3 is expected as a number and not as "3".
    analytics.LogEvent(IAnalytics::EventLevelEnd, {{IAnalytics::ParameterSuccess, "승리"},
                                                   {IAnalytics::ParameterLevel, std::int64_t{3}},
                                                   {IAnalytics::ParameterScore, 2.5}});
    analytics.SetUserProperty("GUEST_USER", "true");
    // A broken UTF-8 sequence still gives its line.
    analytics.LogEvent("bad\xff");
    // Without the flush the lines might still be waiting in memory when the file is read.
    ASSERT_TRUE(analytics.Flush());

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"level_start","parameters":[]})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"event":"level_end","parameters":[{"name":"success","value":"승리"},
                                {"name":"level","value":3},{"name":"score","value":2.5}]})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"userProperty":"GUEST_USER","value":"true"})"));
    ASSERT_TRUE(lines[3].is_object());
    // EF BF BD is U+FFFD, the replacement character, which takes the place of the lone FF byte;
    // the rest of the name is kept.
    EXPECT_EQ(lines[3]["event"], "bad\xEF\xBF\xBD");
    // One line each, in call order, appended to what was there.
    LocalAnalytics again;
    // A second writer on the same file while the first is still alive: 4 lines + 1 = 5, so opening
    // must not empty the file.
    again.LogEvent(IAnalytics::EventLevelUp, {{IAnalytics::ParameterLevel, 4}});
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(Lines().size(), 5u);
    EXPECT_EQ(Lines().back()["event"], "level_up");
}

// Every event's line is the text the JSON writer makes of it, whichever way it was made.
TEST_F(LocalAnalyticsTest, EachLineIsTheJsonWritersText) {
    using Parameters = std::vector<AnalyticsParameter>;
    // Values where hand-made JSON easily differs from the library's: the smallest 64-bit number,
    // quotes, backslashes and tabs in names and values, the unescaped 7F, and 2.0, which must keep
    // its ".0". The last name is a whole three-byte character followed by one cut after two bytes.
    const std::pair<std::string, Parameters> events[] = {
        {"level_start", {}},
        {"level_end", {{"success", "승리"}, {"money", INT64_MIN}, {"level", std::int64_t{12}}}},
        {"quote\"d", {{"a", "b"}}},
        {"plain", {{"back\\slash", "x"}, {"tab", "a\tb"}, {"broken", "\xff"}, {"del", "\x7f"}}},
        {"ratio", {{"value", 0.1}, {"whole", 2.0}}},
        {"\xED\x95\x9C\xEA\xB8", {}},
    };
    std::string expected;
    {
        LocalAnalytics analytics;
        for (const auto& [name, parameters] : events) {
            analytics.LogEvent(name, parameters);
            // The ordered type writes members as they were inserted, so the expected text has
            // "event" before "parameters" and "name" before "value".
            nlohmann::ordered_json line = nlohmann::ordered_json::object();
            line["event"] = name;
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const AnalyticsParameter& parameter : parameters) {
                nlohmann::ordered_json entry = nlohmann::ordered_json::object();
                entry["name"] = parameter.name;
                // The visit stores the value under its actual type, so numbers are not turned into
                // text.
                std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
                list.push_back(std::move(entry));
            }
            line["parameters"] = std::move(list);
            // -1 gives one compact line, false leaves non-ASCII text unescaped, and the replace
            // handler writes U+FFFD for broken UTF-8, where the default handler would throw.
            expected += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        }
    }
    // Compared as raw text, since parsing would hide differences in escaping or number format. The
    // writer's block has ended, so its destructor has already written the lines.
    EXPECT_EQ(persistent.Read(LocalAnalytics::FILE_NAME), expected);
}

TEST_F(LocalAnalyticsTest, ANormalCloseWritesEveryGatheredLine) {
    {
        // With an hour between timed writes and no flush, closing is what must bring the lines
        // out. The last value of 499 shows that the tail was not lost.
        LocalAnalytics analytics(LocalAnalytics::Limits{.flushInterval = std::chrono::hours(1)});
        for (int i = 0; i < 500; ++i)
            analytics.LogEvent(IAnalytics::EventLevelUp, {{IAnalytics::ParameterLevel, i}});
    }
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.back()["parameters"][0]["value"], 499);
}

TEST_F(LocalAnalyticsTest, TheTimerWritesTheLinesWithoutAFlush) {
    LocalAnalytics analytics(LocalAnalytics::Limits{.flushInterval = std::chrono::milliseconds(5)});
    analytics.LogEvent(IAnalytics::EventLevelStart);
    // The deadline keeps a timer that never fires from hanging the test. The writer is still alive
    // at the final check, so its destructor cannot have written the line.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Lines().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LocalAnalyticsTest, AFullFileIsRotatedAndOnlyTheNewestOldFilesAreKept) {
    // Each line is 55 bytes: two lines fill a file of 100.
    const LocalAnalytics::Limits limits{
        .maxFileBytes = 100, .keptOldFiles = 2, .flushInterval = std::chrono::hours(1)};
    const std::string current = LocalAnalytics::FILE_NAME;
    // Joins the first letter of each line's value, so a file holding the lines of twenty e's and
    // twenty f's reads as "ef".
    const auto values = [this](const std::string& name) {
        std::string joined;
        for (const nlohmann::json& line : Lines(name))
            joined += line["value"].get<std::string>().substr(0, 1);
        return joined;
    };
    {
        LocalAnalytics analytics(limits);
        for (int i = 0; i < 9; ++i) {
            // After one line the file has 55 bytes, under 100, so a second is added; at 110 it is
            // full, and the third line starts a new file. A file can therefore exceed the limit by
            // part of a line.
            analytics.SetUserProperty("LINE", std::string(20, static_cast<char>('a' + i)));
            ASSERT_TRUE(analytics.Flush());
        }
    }
    // Lines a-h filled files of two; the oldest (a, b and c, d) were dropped beyond the two kept.
    EXPECT_EQ(values(current + ".2"), "ef");
    EXPECT_EQ(values(current + ".1"), "gh");
    EXPECT_EQ(values(current), "i");
    EXPECT_FALSE(persistent.Has(current + ".3"));

    // A file found full at the start (an older run that never rotated) is set aside before the first line.
    persistent.Write(current, std::string(150, 'x'));
    {
        LocalAnalytics analytics(limits);
        analytics.SetUserProperty("LINE", std::string(20, 'j'));
    }
    // The new rotation moves the x's to .1 and "gh" from .1 to .2, which pushes out "ef". Line i
    // is gone because the test overwrote the current file.
    EXPECT_EQ(values(current), "j");
    EXPECT_EQ(persistent.Read(current + ".1"), std::string(150, 'x'));
    EXPECT_EQ(values(current + ".2"), "gh");
}

TEST_F(LocalAnalyticsTest, ReadinessArrivesOnAWorkerThread) {
    LocalAnalytics analytics;
    // The callback shares ownership of the promise, so an answer that comes after the wait has
    // timed out does not touch a destroyed object.
    auto promise = std::make_shared<std::promise<std::pair<DependencyStatus, std::thread::id>>>();
    auto future = promise->get_future();
    analytics.CheckAndFixDependenciesAsync([promise](DependencyStatus status) {
        promise->set_value({status, std::this_thread::get_id()});
    });
    // The bounded wait must come before get(), which would block forever if no answer came.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto [status, thread] = future.get();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(ScriptedAnalyticsTest, AnswersChecksOnlyWhenToldWithTheScriptedStatus) {
    ScriptedAnalytics analytics;
    analytics.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    std::vector<DependencyStatus> answers;
    std::thread::id answeredOn;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        answers.push_back(status);
        answeredOn = std::this_thread::get_id();
    });
    // Asking must only queue the check: an answer given inside the call would already be in the
    // list here.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(analytics.pendingChecks(), 1);
    analytics.CompleteChecks();
    // The list is read without a lock right after CompleteChecks, so that call has to return only
    // once the callback has finished on its own thread.
    ASSERT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(analytics.pendingChecks(), 0);
}

}  // namespace
