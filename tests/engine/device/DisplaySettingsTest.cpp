/*
 * Checks the process-wide display settings and processor facts: which values are refused, which
 * are pulled into range, and what can still be read afterwards. The quality level, the quality
 * names and the resolution answer a bad value with false and keep the old one, while the sync
 * count and the processor count are clamped. Both classes are used through static calls, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/device/DisplaySettings.h"
#include "engine/device/ProcessorInfo.h"

using engine::DisplaySettings;
using engine::ProcessorInfo;

namespace {

class DisplaySettingsTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT ends the test early, so changed settings do not reach the
    // next test in the same process.
    ~DisplaySettingsTest() override {
        DisplaySettings::Reset();
        ProcessorInfo::Reset();
    }
};

TEST_F(DisplaySettingsTest, QualityLevelStaysWithinTheNamedLevels) {
    ASSERT_EQ(DisplaySettings::qualityNames().size(), 6u);
    EXPECT_TRUE(DisplaySettings::SetQualityLevel(2));
    // Six names allow the levels 0 to 5, so 6 is the first past the end.
    EXPECT_FALSE(DisplaySettings::SetQualityLevel(6));
    EXPECT_FALSE(DisplaySettings::SetQualityLevel(-1));
    EXPECT_EQ(DisplaySettings::qualityLevel(), 2);
    // A shorter list pulls the level into it; an empty one is refused.
    DisplaySettings::SetQualityLevel(5);
    EXPECT_TRUE(DisplaySettings::SetQualityNames({"Low", "High"}));
    // Level 5 moves to the last index of the two names, 1.
    EXPECT_EQ(DisplaySettings::qualityLevel(), 1);
    EXPECT_FALSE(DisplaySettings::SetQualityNames({}));
    EXPECT_EQ(DisplaySettings::qualityNames().size(), 2u);
}

TEST_F(DisplaySettingsTest, ResolutionBelowOnePixelIsRefused) {
    // Zero means no size has been set yet; it depends on the reset of earlier tests, as
    // SetResolution itself refuses 0.
    EXPECT_EQ(DisplaySettings::screenWidth(), 0);
    EXPECT_TRUE(DisplaySettings::SetResolution(1920, 1080, true));
    EXPECT_FALSE(DisplaySettings::SetResolution(0, 1080, true));
    EXPECT_FALSE(DisplaySettings::SetResolution(1920, -5, false));
    EXPECT_EQ(DisplaySettings::screenWidth(), 1920);
    EXPECT_EQ(DisplaySettings::screenHeight(), 1080);
}

TEST_F(DisplaySettingsTest, VerticalSyncCountIsClampedToZeroToFour) {
    DisplaySettings::setVSyncCount(7);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 4);
    DisplaySettings::setVSyncCount(-2);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
}

TEST_F(DisplaySettingsTest, ProcessorFactsAreMeasuredAndSettable) {
    EXPECT_GE(ProcessorInfo::processorCount(), 1);
    EXPECT_GE(ProcessorInfo::processorFrequency(), 0);
    ProcessorInfo::SetProcessorCount(8);
    ProcessorInfo::SetProcessorFrequency(1600);
    EXPECT_EQ(ProcessorInfo::processorCount(), 8);
    EXPECT_EQ(ProcessorInfo::processorFrequency(), 1600);
    ProcessorInfo::SetProcessorCount(0);
    EXPECT_EQ(ProcessorInfo::processorCount(), 1);
}

}  // namespace
