/*
 * Exercises the local and the scripted game service, leaderboards kept in a file or in the
 * preference store, and the mapping of board names to ids. The service tests attach an EventLog
 * before Initialize, since it records nothing raised earlier, then compare the whole sequence of
 * lines. A Machine joins a cloud folder that others may share with a folder of its own, so a
 * second Machine on the same two folders plays a later run. The leaderboard tests reopen the same
 * storage to see what was kept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "services/CloudFolder.h"
#include "services/CloudVariable.h"
#include "services/LeaderboardIds.h"
#include "services/LocalCloudSave.h"
#include "services/LocalGameService.h"
#include "services/LocalLeaderboards.h"
#include "services/ScriptedGameService.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

// Every event of a service as one line ("signedIn true", "init", "load false", ...), with whether it
// came on the thread that made the recorder.
class EventLog {
public:
    // The handlers capture this recorder by pointer and are not removed, so the service must raise
    // nothing once the recorder is gone. Tests create it after the service and wait for the last
    // event they expect before leaving the scope.
    explicit EventLog(IGameService& service) : m_owner(std::this_thread::get_id()) {
        service.onInitializeComplete.Add([this] { Record("init"); });
        service.onSignedInChanged.Add(
            [this](bool b) { Record(std::string("signedIn ") + (b ? "true" : "false")); });
        service.onSignInFailed.Add([this] { Record("signInFailed"); });
        service.onSaveComplete.Add([this](bool b) { Record(std::string("save ") + (b ? "true" : "false")); });
        service.onLoadComplete.Add([this](bool b) { Record(std::string("load ") + (b ? "true" : "false")); });
        // A batch of changed keys becomes a single line in the order given, so {"LEVEL"} is
        // recorded as "new LEVEL".
        service.onNewCloudValues.Add([this](const std::vector<std::string>& keys) {
            std::string line = "new";
            for (const std::string& key : keys) line += " " + key;
            Record(line);
        });
    }

    // Runs on whichever thread raises the event, so the line and the thread flag change together
    // under the mutex before waiters are woken.
    void Record(const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
        // Sticky: a single event on the owner's thread keeps this true, and Clear does not reset
        // it.
        m_onOwnerThread = m_onOwnerThread || std::this_thread::get_id() == m_owner;
        m_changed.notify_all();
    }

    // Waits (bounded) until the last line is `line`, then gives every line so far.
    std::vector<std::string> WaitFor(const std::string& line) {
        // The condition looks at the last line only, so callers must name the final event of a
        // sequence; a line followed at once by another could be missed. If that line is already
        // last, the call returns without waiting. A timeout records a failure but still returns
        // the lines, so the caller's comparison shows how far the service got.
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return !m_lines.empty() && m_lines.back() == line; }))
            ADD_FAILURE() << "no '" << line << "'";
        return m_lines;
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool anyOnOwnerThread() {
        std::lock_guard lock(m_mutex);
        return m_onOwnerThread;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }

private:
    std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    bool m_onOwnerThread = false;
};

using Lines = std::vector<std::string>;

// A machine's game service on a cloud folder shared with other machines, its state in its own folder.
struct Machine {
    // Members are initialised in declaration order, so cloudSave must stay declared before
    // service, which is built from it. What has to survive a run goes to game_service.json in the
    // machine's own folder.
    Machine(const testing_support::TempFolder& cloud, const testing_support::TempFolder& own)
        : cloudSave(std::make_shared<LocalCloudSave>(cloud.path(), "")),
          service(std::make_unique<LocalGameService>(cloudSave, own / "game_service.json")) {}

    std::shared_ptr<LocalCloudSave> cloudSave;
    std::unique_ptr<LocalGameService> service;
};

}  // namespace

TEST(LocalGameServiceTest, InitialiseSignsInSettlesThenLoadsOnceAndKeepsThePlayerId) {
    testing_support::TempFolder cloud, own;
    // A backup in the cloud for the automatic load.
    std::string error;
    ASSERT_TRUE(
        CloudFolder(cloud.path())
            .Write({{"LEVEL", {CloudKind::Int, MergeRule::Highest, CloudCodec<std::int32_t>::Encode(4), 1}}},
                   error));
    // Declared outside the block so that the id of the first run can be compared with that of the
    // second, after the first machine is destroyed.
    std::string id;
    {
        Machine machine(cloud, own);
        EventLog events(*machine.service);
        // The third argument asks for the load after initialisation: with true the sequence runs
        // on to "load true", while the second run below passes false and ends at "init".
        machine.service->Initialize(true, true, true);
        EXPECT_TRUE(events.lines().empty()) << "the answers come later, never inside the call";
        EXPECT_EQ(events.WaitFor("load true"), (Lines{"signedIn true", "init", "new LEVEL", "load true"}));
        EXPECT_FALSE(events.anyOnOwnerThread());
        EXPECT_TRUE(machine.service->isSignedIn());
        id = machine.service->playerId();
        EXPECT_FALSE(id.empty());
    }
    Machine again(cloud, own);
    EXPECT_FALSE(again.service->isSignedIn()) << "a new run signs in again";
    // The stored id stays hidden until sign-in completes, even though the same id comes back
    // afterwards.
    EXPECT_EQ(again.service->playerId(), "");
    EventLog events(*again.service);
    again.service->Initialize(true, true, false);
    EXPECT_EQ(events.WaitFor("init"), (Lines{"signedIn true", "init"}));
    EXPECT_EQ(again.service->playerId(), id);
}

TEST(LocalGameServiceTest, AGuestIsNotSignedInAutomaticallyAndItsLoadFailsOnce) {
    testing_support::TempFolder cloud, own;
    {
        Machine machine(cloud, own);
        // This run never initialises the service; setting the choice is enough for the next
        // Machine on the same folder to find it.
        machine.service->SetGuest(true);
    }
    Machine machine(cloud, own);
    ASSERT_TRUE(machine.service->isGuest()) << "the guest choice is kept between runs";
    EventLog events(*machine.service);
    machine.service->Initialize(true, true, true);
    // Skipping the sign-in is no failure: neither "signedIn false" nor "signInFailed" appears, and
    // the requested load still gets its one answer.
    EXPECT_EQ(events.WaitFor("load false"), (Lines{"init", "load false"}));
    machine.service->SaveCloud();
    EXPECT_EQ(events.WaitFor("save false").back(), "save false") << "no save without a player";

    bool answer = false;
    std::mutex mutex;
    std::condition_variable answered;
    // Kept apart from the answer so that a refused sign-in ends the wait and fails the check on
    // the answer, instead of looking like a timeout.
    bool done = false;
    machine.service->SignIn([&](bool signedIn) {
        std::lock_guard lock(mutex);
        answer = signedIn;
        done = true;
        answered.notify_all();
    });
    // The callback may already have run by now. The wait tests done before it sleeps, so a
    // notification sent earlier is not lost.
    std::unique_lock lock(mutex);
    ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(10), [&] { return done; }));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(machine.service->isGuest()) << "an interactive sign-in ends the guest choice";
    // Read without waiting, which relies on the service raising the event before it calls the
    // callback.
    EXPECT_EQ(events.lines().back(), "signedIn true");
}

TEST(LocalGameServiceTest, ASaveReachesAnotherMachinesLoadWithTheChangedKeys) {
    testing_support::TempFolder cloud, ownA, ownB;
    Machine a(cloud, ownA), b(cloud, ownB);
    CloudInt levelA(a.service->dataSet(), "LEVEL", MergeRule::Highest, 1, 1);
    CloudInt levelB(b.service->dataSet(), "LEVEL", MergeRule::Highest, 1, 1);
    // Registered on b only and absent from a's save, so b's load must leave its value alone and
    // must not list NAME among the changed keys.
    CloudString nameB(b.service->dataSet(), "NAME", MergeRule::Latest, "b", "");
    EventLog eventsA(*a.service), eventsB(*b.service);
    a.service->Initialize(true, true, false);
    b.service->Initialize(true, true, false);
    eventsA.WaitFor("init");
    eventsB.WaitFor("init");

    levelA.setValue(7);
    a.service->SaveCloud();
    // The save has to finish before b loads, or b could read the folder before the 7 is there.
    // Under the Highest rule b then merges its own 1 with 7 and reports LEVEL as changed.
    eventsA.WaitFor("save true");
    b.service->LoadCloud();
    EXPECT_EQ(eventsB.WaitFor("load true"), (Lines{"signedIn true", "init", "new LEVEL", "load true"}));
    EXPECT_EQ(levelB.Value(), 7);
    EXPECT_EQ(nameB.Value(), "b");

    eventsA.Clear();
    // Initialising again while signed in gives "init" without a second "signedIn true". The first
    // argument switches saving off, so SaveCloud answers false.
    a.service->Initialize(false, true, false);
    a.service->SaveCloud();
    EXPECT_EQ(eventsA.WaitFor("save false"), (Lines{"init", "save false"})) << "saving disabled";
}

// The scripted service queues its answers until DeliverAnswers, so events can be compared right
// after that call, without a wait.
TEST(ScriptedGameServiceTest, AnswersWaitForTheTestAndFollowTheScript) {
    ScriptedGameService service;
    service.cloud()->SetCloud(
        {{"LEVEL", CloudEntry{CloudKind::Int, MergeRule::Highest, CloudCodec<std::int32_t>::Encode(9), 5}}});
    CloudInt level(service.dataSet(), "LEVEL", MergeRule::Highest, 1, 1);
    EventLog events(service);

    service.SetAutoSignInResult(false);
    service.Initialize(true, true, true);
    // One Initialize queues one answer, and delivering it raises the whole sequence of three
    // events.
    EXPECT_EQ(service.pendingAnswers(), 1);
    EXPECT_TRUE(events.lines().empty());
    EXPECT_EQ(service.DeliverAnswers(), 1);
    EXPECT_EQ(events.lines(), (Lines{"signInFailed", "init", "load false"}));
    // The cloud holds 9, but a load that failed must not touch the variable.
    EXPECT_EQ(level.Value(), 1);

    events.Clear();
    service.SetAutoSignInResult(true);
    service.Initialize(true, true, true);
    service.DeliverAnswers();
    EXPECT_EQ(events.lines(), (Lines{"signedIn true", "init", "new LEVEL", "load true"}));
    EXPECT_EQ(level.Value(), 9);
    EXPECT_EQ(service.playerId(), "scripted-player");

    events.Clear();
    service.cloud()->SetSaveResult({false, "offline"});
    service.SaveCloud();
    // Signing out adds no line of its own. Both saves report false, yet the upload count of 1
    // tells them apart: one reached the cloud and got the scripted failure, the other was turned
    // away before it.
    service.SignOut();
    service.SaveCloud();
    service.DeliverAnswers();
    EXPECT_EQ(events.lines(), (Lines{"save false", "save false"}));
    EXPECT_EQ(service.cloud()->saveCount(), 1) << "no upload without a player";
}

TEST(LocalLeaderboardsTest, EachBoardKeepsItsBestAndHistoryAcrossRuns) {
    testing_support::TempFolder folder;
    {
        LocalLeaderboards boards(folder / "boards.json");
        // Nothing is flushed in this block, so the values read back below also show that
        // destroying the object writes what is outstanding. Repeated scores stay in the history as
        // separate entries, in the order reported.
        for (std::int64_t score : {5, 3, 8, 8}) boards.ReportScore("wins", score);
        boards.ReportScore("prize", -2);
        boards.ShowLeaderboardUI();
        boards.ShowLeaderboardUI("wins");
        EXPECT_EQ(boards.overlayOpenings(), (std::vector<std::string>{"", "wins"}));
    }
    LocalLeaderboards boards(folder / "boards.json");
    EXPECT_EQ(boards.bestScore("wins"), 8);
    EXPECT_EQ(boards.history("wins"), (std::vector<std::int64_t>{5, 3, 8, 8}));
    EXPECT_EQ(boards.bestScore("prize"), -2) << "a first score is the best, whatever its sign";
    EXPECT_EQ(boards.bestScore("level"), std::nullopt);
    // Overlay openings belong to the running object and are not stored with the boards.
    EXPECT_TRUE(boards.overlayOpenings().empty());

    folder.Write("damaged.json", "{\"m_boards\": [");
    LocalLeaderboards damaged(folder / "damaged.json");
    // A file that cannot be parsed gives empty boards rather than an error, and the object goes on
    // taking scores.
    EXPECT_EQ(damaged.bestScore("wins"), std::nullopt);
    damaged.ReportScore("wins", 1);
    EXPECT_EQ(damaged.bestScore("wins"), 1);
}

TEST(LocalLeaderboardsTest, SubmissionsReachTheFileAtAFlushNotEachOne) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "boards.json";
    LocalLeaderboards boards(file);
    boards.ReportScore("wins", 4);
    boards.ReportScore("wins", 9);
    EXPECT_FALSE(std::filesystem::exists(file)) << "no write per submission";
    ASSERT_TRUE(boards.Flush());
    EXPECT_EQ(LocalLeaderboards(file).history("wins"), (std::vector<std::int64_t>{4, 9}));
    EXPECT_FALSE(std::filesystem::exists(folder / "boards.json.tmp"));
    // Nothing new: the file is left as it is.
    std::filesystem::remove(file);
    ASSERT_TRUE(boards.Flush());
    EXPECT_FALSE(std::filesystem::exists(file));

    // A folder that cannot hold the file keeps the submissions for the next flush.
    LocalLeaderboards blocked(folder / "boards.json" / "inner.json");
    // The blocked object was made while nothing stood at this path. A plain file placed there now
    // stops the flush from creating inner.json beneath it.
    folder.Write("boards.json", "not a folder");
    blocked.ReportScore("wins", 1);
    EXPECT_FALSE(blocked.Flush());
    std::filesystem::remove(folder / "boards.json");
    std::filesystem::create_directories(folder / "boards.json");
    // The score reported before the failed flush is written now, without being reported again.
    EXPECT_TRUE(blocked.Flush());
    EXPECT_EQ(LocalLeaderboards(folder / "boards.json" / "inner.json").bestScore("wins"), 1);
}

TEST(LocalLeaderboardsTest, InThePreferenceStoreTheBoardsGoOutWithTheStoresSaveAndNoWriteOfTheirOwn) {
    testing_support::PlayerDataFolder folder;
    const std::filesystem::path earlier = folder / LocalLeaderboards::FILE_NAME;
    {
        LocalLeaderboards kept(earlier);
        kept.ReportScore("wins", 7);
    }
    {
        std::shared_ptr<LocalLeaderboards> boards = LocalLeaderboards::InPreferences(earlier);
        // With no boards in the store yet, the history is taken over from the file, and new scores
        // are added after the 7.
        EXPECT_EQ(boards->history("wins"), (std::vector<std::int64_t>{7})) << "the earlier file is taken";
        std::filesystem::remove(earlier);
        boards->ReportScore("wins", 9);
        ASSERT_TRUE(boards->Flush());
        EXPECT_FALSE(std::filesystem::exists(earlier)) << "no file of their own";
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Comes after the store's save, so the reload below drops it: the history is 7, 9 and not
        // 7, 9, 11.
        boards->ReportScore("wins", 11);
    }
    // A run that stopped after the store's save: the boards of that save, whatever came later.
    engine::PlayerPrefs::Reload();
    // The best of 50 is a marker: it would show up below if the file were read again although the
    // store already has boards.
    folder.Write(LocalLeaderboards::FILE_NAME, "{\"m_boards\": {\"wins\": {\"m_best\": 50}}}");
    std::shared_ptr<LocalLeaderboards> again = LocalLeaderboards::InPreferences(earlier);
    EXPECT_EQ(again->history("wins"), (std::vector<std::int64_t>{7, 9})) << "the store's boards win";
    EXPECT_EQ(again->bestScore("wins"), 9);
}

TEST(LocalLeaderboardsTest, TheStoresValueIsTheBoardsRecordText) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int64_t>> reports;
        std::string text;
    };
    // The first case keeps 7 as best although -3 came last, with both in the history. The second
    // reports "streak" first but expects "best" first, and its largest 64-bit value would lose
    // digits if it passed through a double. The third escapes quotes and backslashes but leaves
    // UTF-8 bytes as they are.
    const Case cases[] = {
        {"one board",
         {{"wins", 7}, {"wins", -3}},
         R"({"m_boards":{"wins":{"m_best":7,"m_history":[7,-3]}}})"},
        {"boards in name order",
         {{"streak", 2}, {"best", INT64_MAX}},
         R"({"m_boards":{"best":{"m_best":9223372036854775807,"m_history":[9223372036854775807]},)"
         R"("streak":{"m_best":2,"m_history":[2]}}})"},
        {"names that need escaping",
         {{"a\"b\\", 1}, {"\xED\x95\x9C", 2}},
         "{\"m_boards\":{\"a\\\"b\\\\\":{\"m_best\":1,\"m_history\":[1]},\"\xED\x95\x9C\":{\"m_best\":2,\"m_"
         "history\":[2]}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is compared exactly, so boards left over from an earlier case would break it;
        // each case works in a folder of its own.
        testing_support::PlayerDataFolder folder;
        std::shared_ptr<LocalLeaderboards> boards = LocalLeaderboards::InPreferences();
        for (const auto& [id, score] : c.reports) boards->ReportScore(id, score);
        // No Flush comes first, so the store's save alone has to collect the current boards.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        EXPECT_EQ(engine::PlayerPrefs::GetString(LocalLeaderboards::PREFS_KEY), c.text);
        engine::PlayerPrefs::Reload();
        std::shared_ptr<LocalLeaderboards> again = LocalLeaderboards::InPreferences();
        for (const auto& [id, score] : c.reports)
            EXPECT_EQ(again->bestScore(id), boards->bestScore(id)) << id;
    }
}

TEST(LocalLeaderboardsTest, AKeptHistoryHoldsTheLatestSubmissionsOnly) {
    LocalLeaderboards boards;
    const auto length = static_cast<std::int64_t>(LocalLeaderboards::HISTORY_LENGTH);
    // Five more scores than the history holds: 1 to 5 drop off the front, leaving 6 as the oldest
    // and length + 5 as the newest.
    for (std::int64_t score = 1; score <= length + 5; ++score) boards.ReportScore("wins", score);
    const std::vector<std::int64_t> history = boards.history("wins");
    ASSERT_EQ(history.size(), LocalLeaderboards::HISTORY_LENGTH);
    EXPECT_EQ(history.front(), 6);
    EXPECT_EQ(history.back(), length + 5);
    EXPECT_EQ(boards.bestScore("wins"), length + 5);
}

TEST(LeaderboardIdsTest, TheShippedSettingsMapEveryBoardOfTheGame) {
    LeaderboardIds::Reload();
    std::vector<std::string> ids;
    for (const char* name :
         {LeaderboardIds::TOP_WIN_COUNT, LeaderboardIds::BEST_WIN_STREAK, LeaderboardIds::BEST_SCORE,
          LeaderboardIds::BEST_PRIZE, LeaderboardIds::TOP_LEVEL}) {
        const std::string id = LeaderboardIds::IdOf(name);
        EXPECT_FALSE(id.empty()) << name;
        // Each id is compared with all those before it, so two boards sharing one id would fail
        // here.
        for (const std::string& other : ids) EXPECT_NE(id, other) << name;
        ids.push_back(id);
    }
    EXPECT_EQ(LeaderboardIds::IdOf("NO_SUCH_BOARD"), "");
}
