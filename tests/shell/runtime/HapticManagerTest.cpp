/*
 * Checks that vibration counts as on while nothing is stored, that only real changes are stored
 * and raised, and that the feedback calls write log lines. The fixture records each raised value
 * through an observer on the static event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "shell/runtime/HapticManager.h"
#include "tests/shell/ShellFixture.h"

using engine::PlayerPrefs;
using Zendra::HapticManager;

namespace {

class HapticManagerTest : public testing_support::ShellTest {
protected:
    HapticManagerTest() {
        HapticManager::onVibration.Add(Zendra::EventEx::On<bool>([this](bool on) { raised.push_back(on); }));
    }
    // The observer holds a pointer to this fixture, so it must not stay in the static event
    // afterwards.
    ~HapticManagerTest() override { HapticManager::onVibration.DeleteAll(); }
    std::vector<bool> raised;
};

TEST_F(HapticManagerTest, VibrationIsOnUntilSwitchedOffAndOnlyChangesAreStored) {
    EXPECT_TRUE(HapticManager::isVibrationOn());
    // Vibration is on by default, so this is no change and writes no key.
    HapticManager::setVibrationOn(true);
    EXPECT_FALSE(PlayerPrefs::HasKey(HapticManager::PREFS_KEY_VIBRATION));
    EXPECT_TRUE(raised.empty());
    HapticManager::setVibrationOn(false);
    // The fallback 9 is neither 0 nor 1, so a missing key cannot pass for a stored value.
    EXPECT_EQ(PlayerPrefs::GetInt(HapticManager::PREFS_KEY_VIBRATION, 9), 0);
    HapticManager::setVibrationOn(false);
    HapticManager::setVibrationOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(HapticManager::PREFS_KEY_VIBRATION, 9), 1);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    // Writing the key directly goes past the setter, and a negative value reads as off.
    PlayerPrefs::SetInt(HapticManager::PREFS_KEY_VIBRATION, -3);
    EXPECT_FALSE(HapticManager::isVibrationOn());
}

TEST_F(HapticManagerTest, FeedbackOnlyLogsByMemberName) {
    HapticManager::Notification(HapticManager::NotificationFeedback::Warning);
    HapticManager::Impact(HapticManager::ImpactFeedback::Heavy);
    HapticManager::Selection();
    EXPECT_TRUE(log.Contains("HapticManager.Notification(Warning)"));
    EXPECT_TRUE(log.Contains("HapticManager.Impact(Heavy)"));
    EXPECT_TRUE(log.Contains("HapticManager.Selection()"));
    EXPECT_FALSE(HapticManager::IsSupport());
}

}  // namespace
