// The real window on a virtual X server: Play deals, a click on a hand card during the player's turn throws
// it, and the window manager's close message ends the program as a normal quit with the progress stored.
// Skipped, with the reason, where no virtual X server can start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/support/TempFolder.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";

// A picture of the window, read through the X server.
class Shot {
public:
    Shot(Display* display, Window window, int width, int height)
        : m_image(XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap)) {}
    ~Shot() {
        if (m_image) XDestroyImage(m_image);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool valid() const { return m_image != nullptr; }
    int width() const { return m_image->width; }
    int height() const { return m_image->height; }
    // Red, green and blue of a pixel, rows from the top.
    void At(int x, int y, int& r, int& g, int& b) const {
        const unsigned long p = XGetPixel(m_image, x, y);
        r = static_cast<int>((p >> 16) & 0xff);
        g = static_cast<int>((p >> 8) & 0xff);
        b = static_cast<int>(p & 0xff);
    }
    // The cyan of the hint frame that marks a card the player can throw now.
    bool IsHint(int x, int y) const {
        int r, g, b;
        At(x, y, r, g, b);
        return r < 90 && g > 190 && b > 220;
    }

private:
    XImage* m_image;
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists(kXdotool))
            GTEST_SKIP() << "no virtual X server here: Xvfb and xdotool are needed (scripts/packages)";
        // The server picks a free display and writes its number.
        xvfb.emplace(
            kXvfb,
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "800x1400x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        const std::optional<std::string> number = xvfb->ReadLine(10s);
        if (!number || number->empty()) GTEST_SKIP() << "the virtual X server did not start";
        displayName = ":" + *number;
        display = XOpenDisplay(displayName.c_str());
        if (!display) GTEST_SKIP() << "the virtual X server " << displayName << " takes no client";
        // A request about a window that went (the program ended early) fails that request, not the test
        // program: the checks below say what was missing.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }

    std::vector<std::string> Environment() const {
        // The X and bus client libraries that the video driver loads and unloads leave allocations the leak
        // checker counts (and cannot name) at exit: the window's run is checked for everything else.
        return {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                "DISPLAY=" + displayName,
                "SDL_VIDEODRIVER=x11",
                "SDL_AUDIODRIVER=dummy",
                "GOSTOP_SEED=20261228",
                "GOSTOP_PERSISTENT_DIR=" + (folder.path() / "data").string(),
                "GOSTOP_CLOUD_DIR=" + (folder.path() / "cloud").string()};
    }

    // The program's top-level window, once it is mapped.
    std::optional<Window> FindWindow(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
            unsigned int count = 0;
            std::optional<Window> found;
            if (XQueryTree(display, root, &root, &parent, &children, &count)) {
                for (unsigned int i = 0; i < count && !found; ++i) {
                    XWindowAttributes a;
                    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
                        a.width > 100 && a.height > 100)
                        found = children[i];
                }
                if (children) XFree(children);
            }
            if (found) return found;
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }

    void Click(Window window, int x, int y) {
        testing_support::ChildProcess click(kXdotool,
                                            {"mousemove", "--window", std::to_string(window),
                                             std::to_string(x), std::to_string(y), "click", "1"},
                                            {"DISPLAY=" + displayName});
        EXPECT_EQ(click.Wait(), 0) << "xdotool clicks";
    }

    // What the window manager sends when its close button is pressed.
    void SendClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    testing_support::TempFolder folder;
    std::optional<testing_support::ChildProcess> xvfb;
    std::string displayName;
    Display* display = nullptr;
};

TEST_F(RealWindowTest, AClickedHandCardLeavesTheHandAndTheCloseMessageStoresTheProgress) {
    testing_support::ChildProcess game(GOSTOP_PROGRAM, {}, Environment());
    ASSERT_TRUE(game.started());
    const std::optional<Window> window = FindWindow(30s);
    ASSERT_TRUE(window) << "the window did not show";
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(display, *window, &a));

    // The window opens on the play menu: its Play button (centred, 200 reference pixels below the middle
    // of the 720-wide frame) deals once the player's data is loaded, so it is pressed until a hand shows.
    const float scale = a.width / 720.0f;
    const int playX = a.width / 2, playY = a.height / 2 + static_cast<int>(200 * scale);
    const auto opened = std::chrono::steady_clock::now();
    int presses = 0;
    // The player's turn: hint frames show on the hand's throwable cards. The leftmost frame's left edge
    // gives the first such card; its middle is where the click goes.
    int edgeX = -1, top = -1, bottom = -1;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (edgeX < 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(50ms);
        if (presses < 4 && std::chrono::steady_clock::now() - opened > (presses + 1) * 3s) {
            Click(*window, playX, playY);
            ++presses;
        }
        Shot shot(display, *window, a.width, a.height);
        if (!shot.valid()) continue;
        for (int x = 0; x < shot.width() && edgeX < 0; ++x) {
            top = bottom = -1;
            for (int y = shot.height() * 2 / 3; y < shot.height(); ++y)
                if (shot.IsHint(x, y)) {
                    if (top < 0) top = y;
                    bottom = y;
                }
            if (top >= 0 && bottom - top > a.height / 20) edgeX = x;
        }
    }
    ASSERT_GE(edgeX, 0) << "no hand card was offered to the player";
    const int cardHeight = bottom - top;
    const int clickX = edgeX + cardHeight * 90 / 140 / 2;
    const int clickY = (top + bottom) / 2;
    Click(*window, clickX, clickY);

    // Within a second (well before the computer would throw for the player) the card has left: its
    // frame's edge is gone from where it was.
    bool left = false;
    for (int i = 0; i < 20 && !left; ++i) {
        std::this_thread::sleep_for(50ms);
        Shot shot(display, *window, a.width, a.height);
        if (!shot.valid()) continue;
        int framed = 0;
        for (int y = top; y <= bottom; ++y) framed += shot.IsHint(edgeX, y) ? 1 : 0;
        left = framed < (bottom - top) / 2;
    }
    EXPECT_TRUE(left) << "the clicked card stayed in the hand";

    const auto closedAt = std::filesystem::file_time_type::clock::now();
    SendClose(*window);
    while (game.ReadLine(20s)) {
    }
    EXPECT_EQ(game.Wait(), 0) << "the close message is a normal quit";
    const std::filesystem::path prefs = folder.path() / "data" / "prefs.dat";
    ASSERT_TRUE(std::filesystem::exists(prefs)) << "no progress stored";
    EXPECT_GE(std::filesystem::last_write_time(prefs), closedAt - std::chrono::seconds(1))
        << "the store was written as the program quit";
}

}  // namespace
