#pragma once
// A headless engine on a manual clock, with the log captured, for tests of anything that lives in a scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"

namespace testing_support {

// Collects what is written to the engine's log while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            lines.push_back({level, text});
        });
    }
    ~LogCapture() { engine::Log::SetSink(m_previous); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (auto& l : lines) n += l.level == level;
        return n;
    }

private:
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
