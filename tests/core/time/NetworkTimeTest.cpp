/*
 * Follows network time from a service's reply text to the clock that the game reads. Plain tests
 * cover the two reply records and the settings that build the request links. The fixture tests set
 * the answers of a loopback server, place a TimeManager, run frames until its fetch ends and then
 * read the static clock. A fetch asks the world clock first, then the web script, and falls back
 * to the device's clock when both fail. The clock's state is static and outlives a placed manager,
 * so a test that places a second one resets it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeServiceSettings.h"
#include "core/time/TimeWebScriptReply.h"
#include "core/time/TimeWorldClockReply.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "tests/core/time/TimeManagerFixture.h"

using namespace Zendra;
using engine::DateTime;
using engine::DateTimeKind;
using testing_support::TimeManagerTest;

namespace {

// The 250 ms are there so that a reply record that drops fractions of a second fails the
// comparison.
const DateTime kNetworkTime(2026, 3, 1, 12, 30, 15, 250, DateTimeKind::Utc);

// Takes a bare number, so that values which no DateTime could produce can be sent as well.
std::string FileTimeBody(std::int64_t fileTime) { return "{\"currentFileTime\":" + std::to_string(fileTime) + "}"; }

}  // namespace

// --- the reply records ------------------------------------------------------------------------------------

TEST(TimeReplyTest, AWorldClockReplyGivesItsFileTimeAsUtc) {
    auto reply = TimeWorldClockReply::Parse(FileTimeBody(kNetworkTime.ToFileTimeUtc()));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->UtcNow(), kNetworkTime);
    EXPECT_EQ(reply->UtcNow().Kind(), DateTimeKind::Utc);
    // Other members of the service's reply are ignored.
    EXPECT_TRUE(TimeWorldClockReply::Parse("{\"$id\":\"1\",\"currentDateTime\":\"2026-03-01T12:30Z\",\"currentFileTime\":" +
                                           std::to_string(kNetworkTime.ToFileTimeUtc()) + "}"));
}

TEST(TimeReplyTest, AWorldClockReplyWithoutAUsableTimeIsNoReply) {
    // File time counts ticks from the year 1601, so the greatest usable value is MaxTicks less the
    // ticks up to that epoch; adding 1 gives the first value past the calendar.
    const std::int64_t pastGreatest = DateTime::MaxTicks - DateTime::FileTimeEpochTicks + 1;
    // A well-formed time just before the year 2000 is refused too, which also rules out 0, the
    // start of 1601. A number in quotes or with a fraction is no file time either.
    const std::int64_t before2000 = DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind::Utc).ToFileTimeUtc();
    for (const std::string& text : {std::string(), std::string("not json"), std::string("{}"), std::string("null"),
                                    std::string("[1]"), std::string("{\"currentFileTime\":\"134000000000000000\"}"),
                                    std::string("{\"currentFileTime\":1.5}"), FileTimeBody(0), FileTimeBody(-1),
                                    FileTimeBody(before2000), FileTimeBody(pastGreatest),
                                    std::string("<html>Service Unavailable</html>")})
        EXPECT_FALSE(TimeWorldClockReply::Parse(text)) << text;
}

TEST(TimeReplyTest, AWorldClockTimeOutsideTheDatesStopsAtTheirEnds) {
    TimeWorldClockReply reply;
    // Filling the field by hand goes round the checks in Parse, so UtcNow must bound the value
    // itself. A negative file time goes to the calendar's start, not to a tick before 1601.
    reply.currentFileTime = -1;
    EXPECT_EQ(reply.UtcNow(), DateTime::MinValue());
    reply.currentFileTime = DateTime::MaxTicks;
    EXPECT_EQ(reply.UtcNow(), DateTime::MaxValue());
    reply.currentFileTime = 0;
    EXPECT_EQ(reply.UtcNow(), DateTime(1601, 1, 1));
}

TEST(TimeReplyTest, AWebScriptReplyGivesItsPartsAsUtc) {
    auto reply = TimeWebScriptReply::Parse(
        "{\"day\":1,\"month\":3,\"year\":2026,\"hours\":12,\"minutes\":30,\"seconds\":15,\"millis\":250}");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->UtcNow(), kNetworkTime);
    EXPECT_EQ(reply->UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(TimeReplyTest, AWebScriptReplyThatMakesNoDateIsNoReply) {
    // Well-formed JSON is not enough: 30 February, hour 24 and millisecond 1000 make no date, and
    // years before 2000 are refused as for the world clock.
    for (const char* text : {"", "{}", "{\"error\":\"quota\"}", "{\"day\":30,\"month\":2,\"year\":2026}",
                             "{\"day\":1,\"month\":1,\"year\":1999}",
                             "{\"day\":1,\"month\":1,\"year\":2026,\"hours\":24}",
                             "{\"day\":1,\"month\":1,\"year\":2026,\"millis\":1000}", "{\"day\":\"1\"}", "{"})
        EXPECT_FALSE(TimeWebScriptReply::Parse(text)) << text;
    // A record that was never filled holds no valid date, and UtcNow answers with the calendar's
    // start.
    TimeWebScriptReply empty;
    EXPECT_EQ(empty.UtcNow(), DateTime::MinValue());
}

// --- the settings -----------------------------------------------------------------------------------------

TEST(TimeServiceSettingsTest, TheShippedSettingsReadAndGiveTheServicesPaths) {
    const auto text = engine::Resources::LoadText(TimeServiceSettings::SETTINGS_FILE);
    ASSERT_TRUE(text);
    TimeServiceSettings settings;
    ASSERT_TRUE(TimeServiceSettings::FromText(*text, settings));
    // rfind with position 0 looks at the start alone, so a result of 0 means that the link begins
    // with this scheme.
    EXPECT_EQ(settings.WorldClockUri().rfind("http://", 0), 0u);
    EXPECT_NE(settings.WorldClockUri().find("/api/json/utc/now"), std::string::npos);
    EXPECT_EQ(settings.webScriptLink.rfind("https://", 0), 0u);
    EXPECT_NE(settings.WebScriptUri().find("/macros/echo?user_content_key="), std::string::npos);
    EXPECT_NE(settings.WebScriptUri().find("&lib=Qh4Tz8Pn2Vb6Kr9Xm3Gd7Js5Wc1Fy0Lt8"), std::string::npos);
    EXPECT_EQ(settings.RequestTimeout(), 10.0);
}

TEST(TimeServiceSettingsTest, DamagedSettingsAndQueryValuesAreRefused) {
    TimeServiceSettings settings;
    // A marker value that no file supplies: it must survive both failed reads, which shows that
    // FromText leaves its target alone unless the whole text is accepted.
    settings.worldClockLink = "kept";
    EXPECT_FALSE(TimeServiceSettings::FromText("{\"worldClockLink\": 5}", settings));
    EXPECT_FALSE(TimeServiceSettings::FromText("{", settings));
    EXPECT_EQ(settings.worldClockLink, "kept");
    // A successful read starts from the defaults and not from what the target held, so the marker
    // is gone although the text does not mention that field.
    ASSERT_TRUE(TimeServiceSettings::FromText("{\"webScriptAccessKey\": \"k-1_\"}", settings));
    EXPECT_EQ(settings.worldClockLink, TimeServiceSettings().worldClockLink);  // absent: the default

    // A value that would add to the query is left out.
    settings.webScriptAccessKey = "abc&lib=other";
    settings.webScriptLibrary = "L1b";
    // The & would start a second lib parameter, so the whole key is dropped and not cut or
    // escaped; its name stays in the query with nothing after the equals sign.
    EXPECT_EQ(settings.WebScriptUri(), settings.webScriptLink + "?user_content_key=&lib=L1b");
}

TEST(TimeServiceSettingsTest, RedactHidesTheAccessKeyOnly) {
    // The value is hidden up to the next & or the end of the link, so the parameters after it stay
    // readable in the log.
    EXPECT_EQ(TimeServiceSettings::Redact("https://h/macros/echo?user_content_key=SECRET-_1&lib=L1b"),
              "https://h/macros/echo?user_content_key=***&lib=L1b");
    EXPECT_EQ(TimeServiceSettings::Redact("https://h/x?user_content_key=SECRET"), "https://h/x?user_content_key=***");
    EXPECT_EQ(TimeServiceSettings::Redact("http://h/api/json/utc/now"), "http://h/api/json/utc/now");
}

// --- the fetch --------------------------------------------------------------------------------------------

TEST_F(TimeManagerTest, BeforeTheFirstFetchEndsTheClockIsTheDevices) {
    clock().SetLocalOffsetTicks(engine::TimeSpan::TicksPerHour);
    worldClock.Set(200, WorldClockBody(kNetworkTime));
    // The static clock answers before any TimeManager is placed. LocalNow is the same moment plus
    // the device's offset, here one hour.
    EXPECT_EQ(TimeManager::Now(), DeviceUtc());
    EXPECT_EQ(TimeManager::LocalNow(), DeviceUtc() + engine::TimeSpan(engine::TimeSpan::TicksPerHour));
    EXPECT_FALSE(TimeManager::isFetchedFinished());
    Place();
    engine.Tick(0.1);
    EXPECT_TRUE(manager->isFetching());
    // A good answer is waiting at the server, but the clock stays with the device while the fetch
    // runs.
    EXPECT_EQ(TimeManager::Now(), DeviceUtc());
}

TEST_F(TimeManagerTest, TheWorldClockAnswersFirstAndTheClockRunsOnFromIt) {
    clock().SetLocalOffsetTicks(9 * engine::TimeSpan::TicksPerHour);
    worldClock.Set(200, WorldClockBody(kNetworkTime));
    PlaceAndFetch();
    EXPECT_TRUE(TimeManager::isSyncedServerTime());
    // The first success ends the fetch, so the second service is not bothered.
    EXPECT_EQ(webScript.hits, 0);
    // Frames go on while the answer is under way, so the clock may differ a little from the time
    // sent; Duration drops the sign.
    EXPECT_LE((TimeManager::Now() - kNetworkTime).Duration(), engine::TimeSpan::FromSeconds(1));

    const DateTime synced = TimeManager::Now();
    // Ten frames of one second move the manual clock by exactly 10 s, which allows an exact
    // comparison below.
    Frames(10, 1.0);
    EXPECT_EQ(TimeManager::Now(), synced + engine::TimeSpan::FromSeconds(10));
    EXPECT_EQ(TimeManager::LocalNow(), TimeManager::Now() + engine::TimeSpan(9 * engine::TimeSpan::TicksPerHour));
    EXPECT_EQ(TimeManager::GetTime(), TimeManager::Now());
    EXPECT_FALSE(TimeManager::isExpiredServerTime());
    // A synchronised clock does not ask again before the fetch interval is over.
    EXPECT_EQ(worldClock.hits, 1);
}

TEST_F(TimeManagerTest, AnErrorStatusOfTheWorldClockFallsBackToTheWebScript) {
    // A body that would read as a good time does not count when the status is not a success.
    for (int status : {503, 404, 302}) {
        // Without the reset, the success of the previous round would still count as finished and
        // synchronised.
        TimeManager::ResetState();
        worldClock.Set(status, WorldClockBody(kNetworkTime));
        webScript.Set(200, WebScriptBody(2027, 7, 4, 8, 0, 0, 0));
        // The hit counter runs on through the loop, so the check compares with its value before
        // this round.
        const int asked = webScript.hits;
        PlaceAndFetch();
        EXPECT_TRUE(TimeManager::isSyncedServerTime()) << status;
        EXPECT_EQ(webScript.hits, asked + 1) << status;
        // The two services send different years, 2026 and 2027, so the year tells whose answer was
        // taken.
        EXPECT_EQ(TimeManager::Now().Year(), 2027) << status;
        // Removes this round's clock so that the next one runs alone.
        engine.DestroyImmediate(manager->entity());
    }
    EXPECT_TRUE(log.Contains("isNetworkError!"));
}

TEST_F(TimeManagerTest, AMalformedWorldClockReplyFallsBackToTheWebScript) {
    // Status 200 with a file time of 0: the reply arrives but its parser refuses it, which must
    // lead to the second service just as an error status does.
    worldClock.Set(200, "{\"currentFileTime\":0}");
    webScript.Set(200, WebScriptBody(2027, 7, 4, 8, 0, 0, 0));
    PlaceAndFetch();
    EXPECT_TRUE(TimeManager::isSyncedServerTime());
    EXPECT_EQ(TimeManager::Now().Year(), 2027);
}

TEST_F(TimeManagerTest, WhenBothServicesFailTheClockFollowsTheDeviceAndAsksAgain) {
    // The two fail in different ways: one with a success status and no time in the body, the other
    // with an error status.
    worldClock.Set(200, "{}");
    webScript.Set(500, "{\"error\":\"quota\"}");
    PlaceAndFetch();
    EXPECT_FALSE(TimeManager::isSyncedServerTime());
    EXPECT_EQ(TimeManager::Now(), DeviceUtc());
    EXPECT_TRUE(TimeManager::isExpiredServerTime());  // no success was ever stored

    // Unsynchronised, the next fetch starts as soon as the last one has ended; the first success ends it.
    ASSERT_TRUE(FramesUntil([this] { return worldClock.hits >= 2 && webScript.hits >= 2; }));
    // The answer changes while the same manager is still retrying, so the recovery comes from a
    // later fetch and not from a new clock.
    worldClock.Set(200, WorldClockBody(kNetworkTime));
    ASSERT_TRUE(FramesUntil([] { return TimeManager::isSyncedServerTime(); }));
    EXPECT_LE((TimeManager::Now() - kNetworkTime).Duration(), engine::TimeSpan::FromSeconds(1));
    Frames(1);
    EXPECT_FALSE(TimeManager::isExpiredServerTime());
    // The clock can be synchronised before the fetch has ended, so the hits are counted after the
    // end; otherwise a late request could spoil the comparison.
    ASSERT_TRUE(FetchEnds());
    const int asked = worldClock.hits;
    Frames(5);
    EXPECT_EQ(worldClock.hits, asked);
}

TEST_F(TimeManagerTest, ASynchronisedClockFetchesAgainAfterTheIntervalAndExpiresWithoutSuccess) {
    // The device agrees with the network, so the fall-back to the device after a failure moves nothing.
    clock().SetUtcTicks(kNetworkTime.Ticks());
    worldClock.Set(200, WorldClockBody(kNetworkTime));
    PlaceAndFetch();
    ASSERT_TRUE(TimeManager::isSyncedServerTime());
    // The last success is kept in the preferences as ticks; the expiry checked below is about the
    // age of that success.
    EXPECT_EQ(engine::DateTime::Clamp(EncryptPrefs::GetLong("PREFS_LAST_FETCHED_SERVER_TIME")), kNetworkTime);

    // 599 s do not reach the fetch interval, 2 more do. The answer is turned into an error in
    // between, so the second fetch fails; the web script still has the fixture's 404.
    engine.Tick(599.0);
    EXPECT_FALSE(manager->isFetching());
    worldClock.Set(500, "");
    engine.Tick(2.0);
    EXPECT_TRUE(manager->isFetching());
    ASSERT_TRUE(FetchEnds());
    EXPECT_EQ(worldClock.hits, 2);
    EXPECT_FALSE(TimeManager::isSyncedServerTime());
    // Not synchronised and expired are separate states: the failed fetch ends the first, but the
    // last success is only about 600 s old.
    EXPECT_FALSE(TimeManager::isExpiredServerTime());

    // More than 5 intervals past the last success, the server time counts as expired.
    engine.Tick(3000.0);
    EXPECT_TRUE(TimeManager::isExpiredServerTime());
}

// The game's real time runs on the manual clock, so the time-out passes in frames, not in waiting.
TEST_F(TimeManagerTest, AServiceThatNeverAnswersTimesOutAndTheNextSourceIsAsked) {
    worldClock.silent = true;
    webScript.Set(200, WebScriptBody(2027, 7, 4, 8, 0, 0, 0));
    const double started = engine::Time::realtimeSinceStartup();
    // Ten seconds pass as 80 frames of 0.125 s, which fits well within the fixture's wall-clock
    // limit of 5 s.
    PlaceAndFetch();
    EXPECT_TRUE(TimeManager::isSyncedServerTime());
    EXPECT_EQ(TimeManager::Now().Year(), 2027);
    EXPECT_GE(engine::Time::realtimeSinceStartup() - started,
              TimeServiceSettings::DEFAULT_REQUEST_TIMEOUT_SECONDS);
    EXPECT_TRUE(log.Contains("no answer within 10 s"));
    // The first clock has to go before the state is reset, or it would go on fetching beside the
    // second one.
    engine.DestroyImmediate(manager->entity());

    // Neither answers: the device's clock, and the fetch is over so that the clock runs.
    TimeManager::ResetState();
    webScript.silent = true;
    TimeServiceSettings settings = TimeServiceSettings::Current();
    // Both services now use up their whole time-out one after the other; 1 s each keeps that to
    // about 16 frames. The settings must be in place before the fetch starts.
    settings.requestTimeoutSeconds = 1;
    TimeServiceSettings::SetCurrent(settings);
    PlaceAndFetch();
    EXPECT_FALSE(TimeManager::isSyncedServerTime());
    EXPECT_EQ(TimeManager::Now(), DeviceUtc());
    EXPECT_TRUE(log.Contains("no answer within 1 s"));
}

TEST(TimeServiceSettingsTest, TheRequestTimeOutIsBoundedWhateverTheFileSays) {
    TimeServiceSettings settings;
    ASSERT_TRUE(TimeServiceSettings::FromText("{\"requestTimeoutSeconds\": 7.5}", settings));
    EXPECT_EQ(settings.RequestTimeout(), 7.5);
    // 3600 is the greatest value accepted as it stands. Anything above it, such as 3600.5 below,
    // gives the default and not the maximum.
    ASSERT_TRUE(TimeServiceSettings::FromText("{\"requestTimeoutSeconds\": 3600}", settings));
    EXPECT_EQ(settings.RequestTimeout(), TimeServiceSettings::MAX_REQUEST_TIMEOUT_SECONDS);
    for (const char* text : {"{\"requestTimeoutSeconds\": 0}", "{\"requestTimeoutSeconds\": -3}", "{}",
                             "{\"requestTimeoutSeconds\": 1e30}", "{\"requestTimeoutSeconds\": 3600.5}",
                             "{\"requestTimeoutSeconds\": 1.7976931348623157e308}"}) {
        ASSERT_TRUE(TimeServiceSettings::FromText(text, settings)) << text;
        EXPECT_EQ(settings.RequestTimeout(), TimeServiceSettings::DEFAULT_REQUEST_TIMEOUT_SECONDS) << text;
    }
    // JSON has no way to write infinity, so the field is set directly; RequestTimeout must
    // therefore check the value itself and not rely on FromText.
    settings.requestTimeoutSeconds = std::numeric_limits<double>::infinity();
    EXPECT_EQ(settings.RequestTimeout(), TimeServiceSettings::DEFAULT_REQUEST_TIMEOUT_SECONDS);
}

TEST_F(TimeManagerTest, AFetchWhileOneRunsIsIgnored) {
    Place();
    engine.Tick(0.1);
    ASSERT_TRUE(manager->isFetching());
    // The second call is logged and dropped; the single hit at the end shows that it was not
    // queued either.
    manager->FetchServerTime();
    EXPECT_TRUE(log.Contains("TimeManager.FetchServerTime() - isRunning"));
    ASSERT_TRUE(FetchEnds());
    EXPECT_EQ(worldClock.hits, 1);
}

TEST_F(TimeManagerTest, ASourceWithoutParserFailsAtOnce) {
    TimeManager* placed = Place();
    // No frame has run since the clock was placed, so its own fetch has sent nothing and the hit
    // count speaks for this routine alone. The routine ends at its first step, before any request.
    engine::Routine source = placed->CoFetchServerTime(server.url("/api/json/utc/now"), TimeManager::Parser());
    EXPECT_FALSE(source.MoveNext());
    EXPECT_FALSE(TimeManager::isSyncedServerTime());
    EXPECT_EQ(worldClock.hits, 0);
}

TEST_F(TimeManagerTest, NoLogLineShowsTheAccessKey) {
    // The world clock must fail here, because the access key is part of the web script's link and
    // that link is used just for the fall-back.
    worldClock.Set(404, "");
    webScript.Set(200, WebScriptBody(2027, 7, 4, 8, 0, 0, 0));
    PlaceAndFetch();
    ASSERT_TRUE(TimeManager::isSyncedServerTime());
    // Makes sure that the link was logged at all; without this line the loop below would also pass
    // on a log that never mentions it.
    ASSERT_TRUE(log.Contains("user_content_key=***"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kAccessKey), std::string::npos) << line.text;
}

TEST_F(TimeManagerTest, AClockDestroyedDuringAFetchLeavesNoRoutineBehind) {
    worldClock.Set(200, WorldClockBody(kNetworkTime));
    Place();
    engine.Tick(0.125);
    ASSERT_TRUE(manager->isFetching());
    // Taken beforehand, because the manager pointer must not be used once the component is
    // destroyed; the entity itself stays.
    engine::Entity* holder = manager->entity();
    // At once: a deferred destroy would leave this frame's routine step to the clock, which may then
    // finish the fetch legitimately if the answer has just arrived.
    engine.DestroyImmediate(manager);
    engine.Tick(0.125);
    EXPECT_EQ(holder->GetComponent<TimeManager>(), nullptr);
    // Whatever became of the request, no routine is left to act on it.
    ASSERT_TRUE(FramesUntil([] { return engine::WebRequest::RunningCount() == 0; }));
    // A few more frames give a leftover routine the chance to run; if one did finish the fetch,
    // the static flag below would turn true.
    Frames(5);
    EXPECT_FALSE(TimeManager::isFetchedFinished());
}
