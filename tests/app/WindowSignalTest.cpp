#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* XVFB = "/usr/bin/Xvfb";
constexpr const char* XDOTOOL = "/usr/bin/xdotool";

}  // namespace

// The window on a virtual X server, asked to end by a signal once it shows: it finishes its frame, stores
// the progress as a closed window does (the store's file is first written then) and exits with 0.
TEST(WindowSignalTest, ASignalClosesTheWindowAsClosingItDoes) {
    if (!fs::exists(XVFB) || !fs::exists(XDOTOOL))
        GTEST_SKIP() << "no virtual X server here (the packages xvfb and xdotool, scripts/packages)";
    testing_support::TempFolder folder;
    // The server picks a free display and prints its number.
    testing_support::ChildProcess server(
        XVFB, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"}, {},
        {.errorFile = (folder / "xvfb.txt").string()});
    const std::optional<std::string> display = server.ReadLine(std::chrono::seconds(20));
    if (!display) GTEST_SKIP() << "the virtual X server did not start: " << folder.Read("xvfb.txt");
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(folder / "data");
        const std::vector<std::string> environment = {
            "DISPLAY=:" + *display, "GOSTOP_PERSISTENT_DIR=" + (folder / "data").string(),
            "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string(),
            // The window's system libraries (D-Bus under SDL) keep allocations at exit that the leak
            // checker would turn into a failing status.
            "ASAN_OPTIONS=detect_leaks=0"};
        testing_support::ChildProcess window(GOSTOP_PROGRAM, {}, environment,
                                             {.errorFile = (folder / "window.txt").string()});
        ASSERT_TRUE(window.started());
        {
            testing_support::ChildProcess shown(XDOTOOL, {"search", "--sync", "--name", "Go-Stop"},
                                                {"DISPLAY=:" + *display});
            ASSERT_TRUE(shown.ReadLine(std::chrono::seconds(60))) << "the window did not show";
        }
        // Its data loaded and its board playing.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ASSERT_FALSE(fs::exists(folder / "data" / "prefs.dat")) << "nothing is stored before a hand settles";
        window.Kill(signal);
        EXPECT_EQ(window.Wait(), 0) << folder.Read("window.txt");
        EXPECT_TRUE(fs::exists(folder / "data" / "prefs.dat")) << "the progress is stored at the close";
        const testing_support::FinishedRun stored = testing_support::RunToEnd(
            {"--headless", "--hands", "0"}, {environment.begin() + 1, environment.end()},
            (folder / "stored.txt").string());
        EXPECT_EQ(stored.status, 0);
        ASSERT_TRUE(stored.Final());
        EXPECT_EQ(stored.Final()->level, 1);
    }
}
