// The game executable: the board playing hands in a window where there is a display, N frames of it
// offscreen with a screenshot of the last (`--frames N --screenshot FILE`), the engine headless
// (`--headless`), or whole games headless through the play manager with both seats on auto play,
// printing each hand and then the level, the money and the record
// (`--headless --hands N --seed S [--speed zero|preset]`). `--help` prints the usage. Errors and
// warnings go to standard error and to the log file in the player's data folder (data/log.json);
// SIGTERM and SIGINT ask every mode to quit as a closed window does.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/GameWindow.h"
#include "app/QuitSignals.h"
#include "core/log/LogOutput.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/math/Random.h"
#include "engine/render/FramePacer.h"
#include "engine/render/MixerOutput.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/play/PlayManager.h"
#include "game/play/PlayManagerRunner.h"
#include "online/remote/RemotePicture.h"
#include "services/ILeaderboards.h"
#include "services/LocalGallery.h"
#include "services/LocalLeaderboards.h"
#include "services/LocalLinkOpener.h"
#include "services/LocalRewardedAds.h"
#include "services/LocalShareSheet.h"
#include "services/ProcessShutdown.h"

namespace {

class FrameCounter : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

struct Options {
    int frames = -1;  // -1: as many as the mode runs by itself
    bool headless = false;
    std::string screenshot;
    int hands = -1;  // -1: no hands, the engine alone
    std::uint32_t seed = 0;
    bool zeroSpeed = true;
    bool help = false;
};

constexpr const char* USAGE =
    "usage:\n"
    "  gostop                                  plays in a window (needs a display)\n"
    "  gostop --frames N                       the window for N frames, then it closes\n"
    "  gostop --frames N --screenshot FILE     draws N frames offscreen, saves the last as a PNG\n"
    "  gostop --headless [--frames N]          runs the engine headless for N frames (10 by default)\n"
    "  gostop --headless --hands N [--seed S] [--speed zero|preset]\n"
    "                                          plays N hands on auto play, storing the progress after\n"
    "                                          each; --hands 0 prints what is stored\n"
    "options:\n"
    "  --frames N          frames to run (a whole number, 0 or more)\n"
    "  --screenshot FILE   the PNG the offscreen frames end in\n"
    "  --headless          no window: the engine alone, or hands with --hands\n"
    "  --hands N           hands to play (a whole number, 0 or more)\n"
    "  --seed S            the seed of every random source (0 to 4294967295; 0 by default)\n"
    "  --speed zero|preset zero: the hands take no time (the default); preset: the stored speed paces them\n"
    "  --help              this text\n"
    "environment: GOSTOP_PERSISTENT_DIR (the player's data folder), GOSTOP_CLOUD_DIR (the local cloud),\n"
    "  GOSTOP_DATA_DIR (the game's data), GOSTOP_SEED (one seed for every random source)\n"
    "exit status: 0 done, 1 a failure (see the error lines), 2 a bad command line\n";

// A whole decimal number from `min` to `max`, all of `text`; none otherwise.
std::optional<std::int64_t> ParseNumber(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || last != end || value < min || value > max) return std::nullopt;
    return value;
}

// The command line as options; false, with the reason in `error`, for an unknown option, a missing value
// or a value out of its range.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& text) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            text = argv[++i];
            return true;
        };
        const auto number = [&](std::int64_t max, auto& out) {
            std::string text;
            if (!value(text)) return false;
            const std::optional<std::int64_t> parsed = ParseNumber(text, 0, max);
            if (!parsed) {
                error =
                    arg + " takes a whole number from 0 to " + std::to_string(max) + ", not '" + text + "'";
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(*parsed);
            return true;
        };
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!number(std::numeric_limits<int>::max(), options.frames)) return false;
        } else if (arg == "--hands") {
            if (!number(std::numeric_limits<int>::max(), options.hands)) return false;
        } else if (arg == "--seed") {
            if (!number(std::numeric_limits<std::uint32_t>::max(), options.seed)) return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
            if (options.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (arg == "--speed") {
            std::string speed;
            if (!value(speed)) return false;
            if (speed != "zero" && speed != "preset") {
                error = "--speed takes zero or preset, not '" + speed + "'";
                return false;
            }
            options.zeroSpeed = speed == "zero";
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

// The sound effects the build synthesised, as clips under "sounds/<name>".
void RegisterSounds() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GOSTOP_SOUND_DIR, error)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        const std::string name = "sounds/" + entry.path().stem().string();
        if (auto clip = engine::AudioClip::FromWav(bytes, name)) engine::AudioClips::Register(name, clip);
    }
}

// The platform's services as this desktop offers them: the share log, the browser, the pictures folder,
// the local boards and the simulated advert network (the window installs the clipboard, the browser and
// the frame's picture through SDL for as long as it lives).
class DesktopServices {
public:
    DesktopServices() {
        services::IShareSheet::SetDefaultInstance(std::make_shared<services::LocalShareSheet>());
        services::ILinkOpener::SetDefaultInstance(std::make_shared<services::LocalLinkOpener>());
        services::IGallery::SetDefaultInstance(std::make_shared<services::LocalGallery>());
        // In the preference store, so that a settled hand's boards go out in its one save.
        services::ILeaderboards::SetDefaultInstance(
            services::LocalLeaderboards::InPreferences(services::LocalLeaderboards::DefaultFile()));
        services::IRewardedAds::SetDefaultInstance(std::make_shared<services::LocalRewardedAds>());
    }
};

int NotReady() {
    std::fprintf(stderr, "gostop: the board could not be built (see the log above)\n");
    return 1;
}

int RunHeadless(const Options& options) {
    const int frames = options.frames < 0 ? 10 : options.frames;
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.RegisterScene("Boot",
                         [] { engine::Entity::Create("FrameCounter")->AddComponent<FrameCounter>(); });
    engine.LoadScene("Boot");
    for (int i = 0; i < frames && !engine::Application::isQuitRequested(); ++i) engine.Tick(1.0 / 60);
    auto* counter = engine.FindObjectOfType<FrameCounter>();
    std::printf("gostop: ran scene '%s' headless for %d frames (%.3f s of game time, %d updates)\n",
                engine.activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(),
                counter ? counter->updates : 0);
    engine.Quit();  // also saves the stored preferences
    return 0;
}

// What a hands run prints and counts. A settled hand's lines are printed as its save is made, so that a
// kill never finds the store ahead of the printed lines; what moved the player's money besides the
// settlements (bankruptcy restores, first-round ppeok payments) has lines of its own, so that the
// summary's money, the final money minus the start, adds up from the printed lines.
class HandsReport {
public:
    using Hand = Moonfield::PlayManagerRunner::Hand;

    explicit HandsReport(std::int64_t startMoney) : m_startMoney(startMoney) {}

    void Settled(const Hand& hand) {
        Begin(hand);
        ++m_played;
        m_draws += hand.draws;
        const Moonfield::ResultInfo& result = hand.result;
        const bool player = result.isPlayerWin();
        ++(player ? m_playerWins : m_computerWins);
        m_handsMoney += player ? result.earnMoeny() : -result.earnMoeny();
        m_firstShitMoney += hand.firstShitMoney;
        std::printf("hand %d: level %d, %s wins, score %d, multiplier x%" PRId64 ", money %" PRId64 "%s%s\n",
                    m_hand, hand.level, player ? "player" : "computer", result.score(), result.multiplier(),
                    result.earnMoeny(), FirstShitText(hand).c_str(), hand.threeShit ? " (third ppeok)" : "");
        if (hand.stored) {
            const Moonfield::RecordSave& saved = Moonfield::PlayManager::playRecord();
            std::printf("saved: level %d, money %" PRId64 ", record %d-%d\n",
                        Moonfield::PlayManager::userLevel().Value(),
                        Moonfield::PlayManager::playerMoney().Value(), saved.totalWin(), saved.totalLose());
        } else {
            ++m_notStored;
            std::fprintf(stderr,
                         "gostop: hand %d: the progress could not be stored (see the log above); it is "
                         "kept in memory for the next save\n",
                         m_hand);
        }
        std::fflush(stdout);
    }

    // A hand that did not settle: within the frame bound, or before the quit request.
    void Stopped(const Hand& hand, bool bQuit, int maxFrames) {
        Begin(hand);
        m_firstShitMoney += hand.firstShitMoney;
        if (bQuit) {
            std::printf("hand %d: stopped by the quit request%s\n", m_hand, FirstShitText(hand).c_str());
        } else {
            ++m_unfinished;
            std::printf("hand %d: unfinished after %d frames%s\n", m_hand, maxFrames,
                        FirstShitText(hand).c_str());
        }
        std::fflush(stdout);
    }

    void PrintSummary(std::int64_t finalMoney) const {
        std::printf(
            "summary: %d hands, player %d, computer %d, draws %d, unfinished %d, player money %+" PRId64
            " (hands %+" PRId64 ", first ppeok %+" PRId64 ", restored %+" PRId64 ")\n",
            m_played, m_playerWins, m_computerWins, m_draws, m_unfinished, finalMoney - m_startMoney,
            m_handsMoney, m_firstShitMoney, m_restoredMoney);
        if (m_notStored > 0)
            std::fprintf(stderr, "gostop: %d of %d hands' progress could not be stored\n", m_notStored,
                         m_played);
    }

    bool failed() const { return m_unfinished > 0 || m_notStored > 0; }

private:
    // ", first ppeok +N" for a hand with first-round ppeok payments, else "".
    static std::string FirstShitText(const Hand& hand) {
        if (hand.firstShits == 0) return "";
        char text[64];
        std::snprintf(text, sizeof text, ", first ppeok %+" PRId64, hand.firstShitMoney);
        return text;
    }

    void Begin(const Hand& hand) {
        ++m_hand;
        if (hand.restoredMoney == 0) return;
        m_restoredMoney += hand.restoredMoney;
        std::printf("hand %d: the player's money restored, %+" PRId64 "\n", m_hand, hand.restoredMoney);
    }

    std::int64_t m_startMoney;
    int m_hand = 0, m_played = 0, m_playerWins = 0, m_computerWins = 0, m_draws = 0, m_unfinished = 0,
        m_notStored = 0;
    std::int64_t m_handsMoney = 0, m_firstShitMoney = 0, m_restoredMoney = 0;
};

// Plays the hands through the play manager and prints each one's result, then the level, the money and
// the record; from the same seed and stored data the same lines. A quit request ends the run after the
// frame it came in, with the hand under way left unplayed.
int RunHands(const Options& options) {
    engine::Random::SetSeed(options.seed);
    const int maxFrames = options.zeroSpeed ? 5000 : 60 * 60 * 30;
    std::optional<HandsReport> report;
    std::int64_t finalMoney = 0;
    {
        Moonfield::PlayManagerRunner runner(options.zeroSpeed);
        if (!runner.WaitForData()) {
            std::fprintf(stderr, "gostop: the player's data did not load\n");
            return 1;
        }
        report.emplace(Moonfield::PlayManager::playerMoney().Value());
        std::printf("start: level %d, money %" PRId64 ", opponent %" PRId64 "\n",
                    Moonfield::PlayManager::userLevel().Value(),
                    Moonfield::PlayManager::playerMoney().Value(),
                    Moonfield::PlayManager::enemyMoney().Value());
        runner.OnStored([&report](const HandsReport::Hand& hand) { report->Settled(hand); });
        for (int hand = 1; hand <= options.hands && !engine::Application::isQuitRequested(); ++hand) {
            const HandsReport::Hand played = runner.PlayHand(maxFrames);
            if (played.finished) continue;
            const bool bQuit = engine::Application::isQuitRequested();
            report->Stopped(played, bQuit, maxFrames);
            break;
        }
        finalMoney = Moonfield::PlayManager::playerMoney().Value();
        const Moonfield::RecordSave& record = Moonfield::PlayManager::playRecord();
        std::printf("level %d, money %" PRId64 ", opponent %" PRId64 "\n",
                    Moonfield::PlayManager::userLevel().Value(), finalMoney,
                    Moonfield::PlayManager::enemyMoney().Value());
        std::printf("record: %d wins, %d losses, earned %" PRId64 ", lost %" PRId64 ", best win %" PRId64
                    ", best streak %d, best score %d\n",
                    record.totalWin(), record.totalLose(), record.totalEarnMoney(), record.totalLossMoney(),
                    record.topEarnMoney(), record.topWinStreak(), record.topScore());
        std::fflush(stdout);
    }
    report->PrintSummary(finalMoney);
    return report->failed() ? 1 : 0;
}

int RunScreenshot(const Options& options) {
    const engine::RenderSettings settings = engine::RenderSettings::Load();
    std::string error;
    auto renderer =
        engine::Renderer::CreateOffscreen(settings.m_iWidth, settings.m_iHeight, settings, &error);
    if (!renderer) {
        std::fprintf(stderr, "gostop: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    const DesktopServices desktop;
    GameWindow game(*renderer, false);
    if (!game.ready()) return NotReady();
    // The frames are counted from the player's data: without it no hand is dealt and every picture
    // would show the same empty board.
    constexpr double kDataWaitSeconds = 10.0;
    if (!game.WaitForData(kDataWaitSeconds)) {
        const std::string& reason = Moonfield::PlayManager::notReadyReason();
        std::fprintf(
            stderr, "gostop: no screenshot: the player's data %s\n",
            reason.empty() ? "did not load within 10 seconds" : ("cannot be played: " + reason).c_str());
        return 1;
    }
    // The picture is of the board: Play is pressed as soon as the data is there.
    game.PressPlay();
    const int frames = options.frames < 1 ? 1 : options.frames;
    for (int i = 0; i < frames && !engine::Application::isQuitRequested(); ++i) game.Frame(1.0 / 60);
    game.Draw();
    const bool saved = renderer->SavePng(options.screenshot, &error);
    if (saved)
        std::printf("gostop: drew %d frames of %dx%d offscreen; the last is in %s\n", frames,
                    renderer->width(), renderer->height(), options.screenshot.c_str());
    else
        std::fprintf(stderr, "gostop: %s\n", error.c_str());
    return saved ? 0 : 1;
}

int RunWindow(const Options& options) {
    const engine::RenderSettings settings = engine::RenderSettings::Load();
    std::string error;
    auto renderer = engine::Renderer::CreateWindow(settings, &error);
    if (!renderer) {
        std::fprintf(stderr,
                     "gostop: cannot open the window: %s\n"
                     "  without a display run `gostop --headless`, or `gostop --frames N --screenshot FILE`\n"
                     "  to save a picture of the board\n",
                     error.c_str());
        return 1;
    }
    std::unique_ptr<engine::MixerOutput> sound = engine::MixerOutput::Open(&error);
    if (sound)
        engine::AudioOutput::Install(sound.get());
    else
        std::fprintf(stderr, "gostop: playing without sound: %s\n", error.c_str());
    RegisterSounds();
    int status = 0;
    {
        const DesktopServices desktop;
        GameWindow game(*renderer, sound != nullptr);
        engine::FramePacer pacer;
        engine::EventSystem events;
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        if (!game.ready()) status = NotReady();
        // A quit request (a signal) ends the loop after a whole frame, as closing the window does.
        for (int frame = 0; status == 0 && (options.frames < 0 || frame < options.frames) &&
                            !engine::Application::isQuitRequested();
             ++frame) {
            if (!renderer->PumpEvents(&events)) break;
            const Clock::time_point now = Clock::now();
            // A stall (a dragged window) is not played as one long frame.
            const double seconds = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            last = now;
            game.Frame(seconds);
            if (game.quitRequested()) break;
            // A board where nothing moved keeps its last picture: an idle window costs little.
            if (game.DrawIfChanged()) renderer->Present();
            pacer.Wait();
        }
    }
    // The output goes with this function; nothing may play into it after.
    engine::AudioOutput::Install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures from the operator are proven by the drawing library's decoder before they are kept.
    Zendra::RemotePicture::SetDecoder([](const std::vector<std::uint8_t>& bytes, std::string* error) {
        return engine::DecodePicture(bytes, error);
    });
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "gostop: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    QuitSignals::Install();
    // The defaults first, so that the settings' own errors are seen.
    Zendra::LogOutput log;
    log.Configure(Zendra::LogSettings::Load());
    int status = 0;
    if (options.headless && options.hands >= 0)
        status = RunHands(options);
    else if (options.headless)
        status = RunHeadless(options);
    else if (!options.screenshot.empty())
        status = RunScreenshot(options);
    else
        status = RunWindow(options);
    // Before any static goes: services' workers, then the web requests, then the network library.
    services::ProcessShutdown::Run();
    return status;
}
