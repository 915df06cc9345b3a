#pragma once
// A headless engine on a manual clock, with the log captured, for tests of anything that lives in a scene.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"

namespace testing_support {

// Collects what is written to the engine's log while it lives; worker threads may log too.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        m_previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({level, text});
        });
    }
    ~LogCapture() { engine::Log::SetSink(m_previous); }

    std::vector<Line> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }
    bool Contains(const std::string& part) const {
        std::lock_guard lock(m_mutex);
        for (auto& l : m_lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool Contains(const std::string& part, engine::LogLevel level) const {
        std::lock_guard lock(m_mutex);
        for (auto& l : m_lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(engine::LogLevel level) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (auto& l : m_lines) n += l.level == level;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    engine::Log::Sink m_previous;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(std::make_unique<engine::ManualClock>()) {}

    engine::ManualClock& clock() { return *engine.manualClock(); }
    // Runs `frames` frames of `seconds` each.
    void Frames(int frames, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine.Tick(seconds);
    }

    LogCapture log;
    engine::Engine engine;
};

}  // namespace testing_support
