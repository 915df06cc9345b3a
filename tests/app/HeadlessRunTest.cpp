/*
 * Runs the program as a child process in its headless mode and checks what a caller sees: exit
 * status, output lines, standard error and the files left behind. The fixture points each run at
 * one temporary data and cloud folder, so runs inside a test build on each other's progress while
 * separate tests start fresh. Output lines are parsed twice, into Progress values and into the
 * money totals of MoneyLines, and the two are checked against each other. Progress on disk is read
 * by starting one more run that plays no hand. The signal handler is also tested directly, in a
 * death test.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/QuitSignals.h"
#include "engine/Application.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

using testing_support::ChildOptions;
using testing_support::FinishedRun;
using testing_support::Progress;

namespace {

namespace fs = std::filesystem;

// A fresh player's data folder and cloud folder shared by the runs of one test.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Both folders lie under the fixture's temporary folder, so a run neither reads nor changes a
    // real player's progress. Neither is created here.
    std::vector<std::string> Environment() const {
        return {"GOSTOP_PERSISTENT_DIR=" + (folder / "data").string(),
                "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string()};
    }
    // An empty `environment` stands for the fixture's own. A non-empty one replaces it whole, so a
    // caller adding a variable has to start from Environment() or lose the redirected folders. The
    // error file sits beside the data folder, not in it, so clearing the data folder leaves it
    // alone.
    FinishedRun Run(const std::vector<std::string>& arguments, ChildOptions options = {},
                    std::vector<std::string> environment = {}) const {
        if (environment.empty()) environment = Environment();
        return testing_support::RunToEnd(arguments, environment, (folder / "errors.txt").string(), options);
    }
    FinishedRun Hands(int hands, int seed, ChildOptions options = {}) const {
        return Run({"--headless", "--hands", std::to_string(hands), "--seed", std::to_string(seed)}, options);
    }
    // What a run started now finds in the store.
    std::optional<Progress> Stored() const {
        // Zero hands leave the progress as loaded, so the closing lines that Final() parses show
        // the stored state. The expectation on the status makes each use also a check that the
        // program starts on what is there.
        const FinishedRun run = Hands(0, 0);
        EXPECT_EQ(run.status, 0) << run.errors;
        return run.Final();
    }

    // GoogleTest builds a new fixture for each test, so this folder is shared by the runs of one
    // test and by no others.
    testing_support::TempFolder folder;
};

// The lines of a headless run that move the player's money, and the summary's totals.
struct MoneyLines {
    std::int64_t start = 0;
    int handLines = 0;
    std::int64_t hands = 0, firstShit = 0, restored = 0;
    int firstShitLines = 0, restoreLines = 0;
    // Stays -1 when no summary line matched, which no count of hand lines can equal.
    int summaryHands = -1;
    std::int64_t summaryMoney = 0, summaryHandsMoney = 0, summaryFirstShit = 0, summaryRestored = 0;

    // Each line is tried against the four patterns in turn, and one that fits none is passed over.
    // The patterns match whole lines, so a change in the program's wording shows up as missing
    // counts and totals, not as an error here.
    explicit MoneyLines(const std::vector<std::string>& lines) {
        static const std::regex startLine(R"(^start: level \d+, money (\d+), opponent \d+$)");
        static const std::regex handLine(
            R"(^hand \d+: level \d+, (player|computer) wins, score \d+, multiplier x\d+, money (\d+)(, first ppeok ([-+]\d+))?( \(third ppeok\))?$)");
        static const std::regex restoreLine(R"(^hand \d+: the player's money restored, ([-+]\d+)$)");
        static const std::regex summaryLine(
            R"(^summary: (\d+) hands, player \d+, computer \d+, draws \d+, unfinished \d+, player money ([-+]\d+) \(hands ([-+]\d+), first ppeok ([-+]\d+), restored ([-+]\d+)\)$)");
        for (const std::string& line : lines) {
            std::smatch m;
            if (std::regex_match(line, m, startLine)) {
                start = std::stoll(m[1]);
            } else if (std::regex_match(line, m, handLine)) {
                ++handLines;
                // The hand line prints the amount without a sign and the winner gives it one:
                // "computer wins ... money 300" adds -300. The first ppeok and restored amounts
                // carry their own sign, which std::stoll reads, plus included.
                hands += (m[1] == "player" ? 1 : -1) * std::stoll(m[2]);
                // The ppeok part is optional. Without this check a hand that has none would hand
                // std::stoll an empty string, which throws.
                if (m[4].matched) {
                    ++firstShitLines;
                    firstShit += std::stoll(m[4]);
                }
            } else if (std::regex_match(line, m, restoreLine)) {
                ++restoreLines;
                restored += std::stoll(m[1]);
            } else if (std::regex_match(line, m, summaryLine)) {
                summaryHands = std::stoi(m[1]);
                summaryMoney = std::stoll(m[2]);
                summaryHandsMoney = std::stoll(m[3]);
                summaryFirstShit = std::stoll(m[4]);
                summaryRestored = std::stoll(m[5]);
            }
        }
    }
};

}  // namespace

TEST_F(HeadlessRunTest, UnknownOptionsAndBadNumbersGetTheUsageAndStatusTwo) {
    // Among the bad numbers, "3x" and "1e3" begin with valid digits, so the whole argument has to
    // be read, not just its start. 99999999999 is beyond 32 bits, and 4294967296 is 2^32, one more
    // than an unsigned 32-bit seed can hold.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--hands", "abc"},
        {"--headless", "--hands", "-1"},
        {"--headless", "--hands", "3x"},
        {"--headless", "--hands", ""},
        {"--headless", "--hands"},
        {"--headless", "--hands", "99999999999"},
        {"--headless", "--hands", "2", "--seed", "4294967296"},
        {"--headless", "--frames", "1e3"},
        {"--headless", "--hands", "1", "--speed", "fast"},
        {"--screenshot"},
        {"headless"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::string shown;
        for (const std::string& arg : arguments) shown += "'" + arg + "' ";
        SCOPED_TRACE(shown);
        const FinishedRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(run.lines.empty()) << run.lines.front();
        EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
    }
    EXPECT_FALSE(fs::exists(folder / "data" / "prefs.dat")) << "nothing ran";
}

TEST_F(HeadlessRunTest, HelpListsTheModesAndOptions) {
    const FinishedRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    std::string text;
    for (const std::string& line : run.lines) text += line + "\n";
    for (const char* part : {"--headless", "--hands N", "--seed S", "--speed zero|preset", "--frames N",
                             "--screenshot FILE", "--help", "GOSTOP_PERSISTENT_DIR"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    // Help that was asked for goes to standard output with status 0, unlike the usage text after a
    // bad option, which goes to standard error with status 2.
    EXPECT_EQ(run.errors, "");
}

TEST_F(HeadlessRunTest, TheSummaryCountsThePlayedHandsAndItsMoneyAddsUp) {
    // From a fresh folder this seed goes bankrupt once and pays first-round ppeoks both ways.
    const FinishedRun run = Hands(30, 3);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << "a good run writes nothing on standard error";
    EXPECT_FALSE(fs::exists(folder / "data" / "gostop.log")) << "nor a log file";
    const MoneyLines money(run.lines);
    const std::optional<Progress> final = run.Final();
    ASSERT_TRUE(final);
    // These two make sure the run has a restore and a first ppeok in it. Without them the sums
    // below could agree merely because both sides were zero.
    EXPECT_GE(money.restoreLines, 1);
    EXPECT_GE(money.firstShitLines, 1);
    EXPECT_EQ(money.summaryHands, money.handLines);
    EXPECT_EQ(money.summaryHands, final->played());
    EXPECT_EQ(static_cast<int>(run.Saves().size()), money.handLines);
    EXPECT_EQ(money.summaryMoney, final->money - money.start);
    // The lines must explain the whole change. For example, a start of 1000, hands of -1300,
    // ppeoks of -50 and a restore of +1000 have to end on 650.
    EXPECT_EQ(money.start + money.hands + money.firstShit + money.restored, final->money);
    EXPECT_EQ(money.summaryHandsMoney, money.hands);
    EXPECT_EQ(money.summaryFirstShit, money.firstShit);
    EXPECT_EQ(money.summaryRestored, money.restored);

    // A second run goes on from the stored progress and counts only its own hands.
    const FinishedRun next = Hands(2, 4);
    ASSERT_EQ(next.status, 0) << next.errors;
    const MoneyLines more(next.lines);
    EXPECT_EQ(more.start, final->money);
    EXPECT_EQ(more.summaryHands, 2);
    EXPECT_EQ(more.summaryMoney, next.Final()->money - final->money);
}

TEST_F(HeadlessRunTest, ASignalEndsTheRunAfterItsFrameWithTheProgressStoredAndStatusZero) {
    // Both signals use the same folders, so the second run goes on from the first one's progress.
    // That is why money is compared with the run's own start line and hands with its own summary.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        FinishedRun run;
        {
            // So many hands that the run is still playing when the signal comes. The summary must
            // then show fewer than 100000.
            testing_support::ChildProcess child(
                GOSTOP_PROGRAM, {"--headless", "--hands", "100000", "--seed", "9"}, Environment());
            ASSERT_TRUE(child.started());
            int saves = 0;
            while (auto line = child.ReadLine()) {
                run.lines.push_back(*line);
                if (testing_support::SavedLine(*line) && ++saves == 3) break;
            }
            ASSERT_EQ(saves, 3);
            // The signal is sent with output possibly still in the pipe. Reading on to the end
            // collects those saves and the closing lines, and keeps the child from blocking on a
            // full pipe before Wait().
            child.Kill(signal);
            while (auto line = child.ReadLine()) run.lines.push_back(*line);
            run.status = child.Wait();
        }
        EXPECT_EQ(run.status, 0);
        const MoneyLines money(run.lines);
        EXPECT_GE(money.summaryHands, 3);
        EXPECT_LT(money.summaryHands, 100000);
        EXPECT_EQ(static_cast<int>(run.Saves().size()), money.summaryHands);
        const std::optional<Progress> final = run.Final();
        ASSERT_TRUE(final);
        // Stored as at a normal close: what the run ended on.
        EXPECT_EQ(Stored(), final);
        EXPECT_EQ(money.summaryMoney, final->money - money.start);
    }
}

TEST(QuitSignalsTest, TheFirstSignalAsksToQuitAndASecondEndsTheProcess) {
    // The statement runs in a process of its own, as it is meant to die. Status 3 means the first
    // signal left no quit request, and 4 that the second was survived; either fails the match on
    // death by SIGTERM. Clearing the request first keeps an earlier one from passing for the
    // signal's.
    EXPECT_EXIT(
        {
            QuitSignals::Install();
            engine::Application::ClearQuitRequest();
            raise(SIGTERM);
            if (!engine::Application::isQuitRequested()) _exit(3);
            raise(SIGTERM);
            _exit(4);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// The device's copy of the cloud data set goes out in the store's one write: the folder where it was kept
// before is in nobody's way, even when it cannot be written.
TEST_F(HeadlessRunTest, TheDevicesCloudCopyIsNoWriteOfItsOwn) {
    const fs::path data = folder / "data";
    const FinishedRun good = Hands(8, 3);
    ASSERT_EQ(good.status, 0) << good.errors;
    EXPECT_FALSE(fs::exists(data / "cloud_device")) << "no file of its own";
    // A folder now stands under the file's name, so a write to that path would fail and show in
    // the next run's status.
    fs::create_directories(data / "cloud_device" / "cloud.dat");
    const FinishedRun next = Hands(8, 3);
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_EQ(Stored(), next.Final());
}

TEST_F(HeadlessRunTest, AFailedSaveIsNeverCalledSavedAndTheStoredProgressStays) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> fault;
        ChildOptions options;
        bool stored;          // a good run was stored before the fault
        bool keptInTheStore;  // the store's file itself could still be written
        int goodHands = 3;    // the good run's hands and seed (8 of seed 3 level up, so make a backup)
        int goodSeed = 1;
    };
    // The first two faults strike after a good run, so there is progress to lose. The third needs
    // an empty data folder: create_directories cannot make a folder where a good run has left a
    // file named prefs.dat.
    const Case cases[] = {
        {"the store's temporary file a folder",
         [](const fs::path& data) { fs::create_directories(data / "prefs.dat.tmp"); },
         {},
         true,
         false},
        {"a full disk", [](const fs::path&) {}, {.maxFileBytes = 1000}, true, false},
        {"the store's file a folder",
         [](const fs::path& data) { fs::create_directories(data / "prefs.dat"); },
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = folder / "data";
        // Clearing the data and the cloud folder keeps one case's progress and fault out of the
        // next, and lets the good run's record count from zero, as the check on played() expects.
        fs::remove_all(data);
        fs::remove_all(folder / "cloud");
        std::optional<Progress> before;
        if (c.stored) {
            const FinishedRun good = Hands(c.goodHands, c.goodSeed);
            ASSERT_EQ(good.status, 0) << good.errors;
            before = Stored();
            ASSERT_TRUE(before);
            ASSERT_EQ(before->played(), c.goodHands);
        }
        c.fault(data);
        // The options go to this run alone, so the file size limit is gone when Stored() looks
        // afterwards. A folder put in the way stays, and the run without hands must still end with
        // status 0.
        const FinishedRun failed = Hands(3, 2, c.options);
        EXPECT_EQ(failed.status, 1);
        EXPECT_TRUE(failed.Saves().empty()) << "saved: " << failed.Saves().front();
        EXPECT_NE(failed.errors.find("error: "), std::string::npos) << failed.errors;
        EXPECT_NE(failed.errors.find("could not be stored"), std::string::npos) << failed.errors;
        // The progress stays in the copies that could be written: the next start goes on from there.
        if (c.keptInTheStore)
            EXPECT_EQ(Stored(), failed.Final());
        else if (before)
            EXPECT_EQ(Stored(), before) << "the last stored progress is what the next start finds";
    }
}

TEST_F(HeadlessRunTest, AnErrorOfTheGamesDataReachesStandardErrorAndTheLogFile) {
    testing_support::TempFolder gameData;
    // The damage is done to a copy, as the other tests read the real data folder. Half of
    // cards.json breaks off in the middle of the JSON.
    fs::copy(engine::Application::dataPath(), gameData.path(), fs::copy_options::recursive);
    const std::string cards = gameData.Read("game/cards.json");
    gameData.Write("game/cards.json", cards.substr(0, cards.size() / 2));
    std::vector<std::string> environment = Environment();
    environment.push_back("GOSTOP_DATA_DIR=" + gameData.path().string());
    const FinishedRun run = Run({"--headless", "--hands", "1"}, {}, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.Saves().empty());
    EXPECT_TRUE(std::regex_search(run.errors, std::regex("error: .*cards\\.json"))) << run.errors;
    std::ifstream log(folder / "data" / "gostop.log");
    const std::string kept{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(std::regex_search(kept, std::regex("error: .*cards\\.json"))) << kept;
}
