#pragma once
// Tests of the shell's engine-facing components: a headless engine on a manual clock, a fresh player's
// data folder, and the class-level state of the engine manager and the device facts reset around each
// test.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/ProcessorInfo.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/runtime/EngineManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class ShellTest : public EngineTest {
protected:
    ShellTest() {
        ResetFacts();
    }
    ~ShellTest() override {
        ResetFacts();
    }

    static void ResetFacts() {
        Zendra::EngineManager::ResetState();
        engine::DisplaySettings::Reset();
        engine::ProcessorInfo::Reset();
    }

    PlayerDataFolder persistent;
};

}  // namespace testing_support
