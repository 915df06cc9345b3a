#pragma once
// A headless engine with a fresh preference store, the game clock's class-level state as at a fresh
// start, and both time services on a loopback server whose answers the test sets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/storage/AesEncryptor.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeServiceSettings.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// What one time service answers: a status and a body, and how often it was asked.
struct ServiceAnswer {
    std::mutex mutex;
    int status = 404;
    std::string body;
    std::atomic<int> hits{0};
    // Takes the connection and never answers (until the server stops).
    std::atomic<bool> silent{false};

    void Set(int newStatus, std::string newBody) {
        std::lock_guard lock(mutex);
        status = newStatus;
        body = std::move(newBody);
    }
};

class TimeManagerTest : public EngineTest {
protected:
    static constexpr const char* kAccessKey = "Ak3-x_9QzLmN0pRsTuVwXyZ1234567890abcdefGhIjKlMnOpQrStUvWxYz_-AbC";

    TimeManagerTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        Zendra::TimeManager::ResetState();
        engine::Time::setTimeScale(1.0f);
        Serve("/api/json/utc/now", worldClock);
        Serve("/macros/echo", webScript);
        Zendra::TimeServiceSettings settings;
        settings.worldClockLink = server.url("/api/json/utc/now");
        settings.webScriptLink = server.url("/macros/echo");
        settings.webScriptAccessKey = kAccessKey;
        Zendra::TimeServiceSettings::SetCurrent(settings);
    }
    ~TimeManagerTest() override {
        Zendra::TimeManager::ResetState();
        Zendra::TimeServiceSettings::Reload();
    }

    // A world-clock reply body for `utc`.
    static std::string WorldClockBody(const engine::DateTime& utc) {
        return "{\"currentFileTime\":" + std::to_string(utc.ToFileTimeUtc()) + "}";
    }
    static std::string WebScriptBody(int year, int month, int day, int hours, int minutes, int seconds, int millis) {
        return "{\"day\":" + std::to_string(day) + ",\"month\":" + std::to_string(month) +
               ",\"year\":" + std::to_string(year) + ",\"hours\":" + std::to_string(hours) +
               ",\"minutes\":" + std::to_string(minutes) + ",\"seconds\":" + std::to_string(seconds) +
               ",\"millis\":" + std::to_string(millis) + "}";
    }

    engine::DateTime DeviceUtc() { return engine::DateTime(clock().utcNowTicks(), engine::DateTimeKind::Utc); }

    Zendra::TimeManager* Place() {
        manager = engine::Entity::Create("TimeManager")->AddComponent<Zendra::TimeManager>();
        return manager;
    }

    // Runs frames of `seconds` until `done` answers true; the wait for the worker threads of the
    // requests is bounded by wall-clock time. The default frame is exact in binary, so real times stay
    // exact sums.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 0.125) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Tick(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Places the clock and runs frames until its first fetch has finished.
    Zendra::TimeManager* PlaceAndFetch() {
        Place();
        EXPECT_TRUE(FramesUntil([] { return Zendra::TimeManager::isFetchedFinished(); }));
        return manager;
    }
    bool FetchEnds() {
        return FramesUntil([this] { return !manager->isFetching(); });
    }

    PlayerDataFolder persistent;
    ServiceAnswer worldClock;
    ServiceAnswer webScript;
    LoopbackServer server;
    Zendra::TimeManager* manager = nullptr;

private:
    void Serve(const std::string& path, ServiceAnswer& answer) {
        server.Get(path, [this, &answer](const httplib::Request&, httplib::Response& res) {
            ++answer.hits;
            if (answer.silent) server.Hold(30);
            std::lock_guard lock(answer.mutex);
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        });
    }
};

}  // namespace testing_support
