/*
 * Drives the screen through DisplaySettings::SetResolution and Screen::SetCutout, then reads size,
 * orientation and safe area back from Screen. The size lives in the display settings, and the
 * cutout is handed to Screen itself. Change listeners are told about both, but not when the same
 * value is set again or a size is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/DisplaySettings.h"
#include "engine/device/Screen.h"

using engine::DisplaySettings;
using engine::Rect;
using engine::Screen;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    // The listener test expects no size at its start, so the settings are cleared before the test
    // as well as after it.
    ScreenTest() { DisplaySettings::Reset(); }
    ~ScreenTest() override { DisplaySettings::Reset(); }
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST_F(ScreenTest, SizeOrientationAndSafeAreaFollowTheResolutionAndTheCutout) {
    struct Case {
        const char* what;
        int width, height;
        Screen::Insets cutout;
        Screen::Orientation orientation;
        Rect safe;
    };
    // Insets run left, bottom, right, top, and y grows upwards. A notch of 90 at the top leaves y
    // at 0 and cuts the height to 2400 - 90 = 2310. Left 90 and bottom 40 move the origin to (90,
    // 40) and leave 2310 by 1040. Two insets of 80 on a width of 100 would give -60, which becomes
    // 0. A square counts as portrait.
    const Case cases[] = {
        {"a desktop window: the whole of it", 720, 1280, {}, Screen::Orientation::Portrait, {0, 0, 720, 1280}},
        {"a notch at the top", 1080, 2400, {0, 0, 0, 90}, Screen::Orientation::Portrait, {0, 0, 1080, 2310}},
        {"landscape with the notch left and a bar below", 2400, 1080, {90, 40, 0, 0},
         Screen::Orientation::Landscape, {90, 40, 2310, 1040}},
        {"negative insets count as none", 500, 500, {-10, -10, -10, -10}, Screen::Orientation::Portrait,
         {0, 0, 500, 500}},
        {"insets wider than the screen: nothing safe", 100, 200, {80, 0, 80, 0}, Screen::Orientation::Portrait,
         {80, 0, 0, 200}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DisplaySettings::SetResolution(c.width, c.height, false)) << c.what;
        Screen::SetCutout(c.cutout);
        EXPECT_EQ(Screen::width(), c.width) << c.what;
        EXPECT_EQ(Screen::height(), c.height) << c.what;
        EXPECT_EQ(Screen::orientation(), c.orientation) << c.what;
        ExpectRect(Screen::safeArea(), c.safe, c.what);
    }
}

TEST_F(ScreenTest, ListenersHearEachChangeOnceAndNoEmptySizeIsEverPublished) {
    EXPECT_EQ(Screen::orientation(), Screen::Orientation::Unknown) << "headless before any size";
    int heard = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    const int id = Screen::AddChangeListener([&] { ++heard; });
    DisplaySettings::SetResolution(720, 1280, false);
    EXPECT_EQ(heard, 1);
    DisplaySettings::SetResolution(720, 1280, true);
    EXPECT_EQ(heard, 1) << "the same size is no change";
    // A minimised window reports an empty size: it is refused and the last real size stays.
    EXPECT_FALSE(DisplaySettings::SetResolution(0, 0, false));
    EXPECT_FALSE(DisplaySettings::SetResolution(720, 0, false));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(heard, 1);
    DisplaySettings::SetResolution(1280, 720, false);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(Screen::orientation(), Screen::Orientation::Landscape);
    // A cutout alone is a change, even though the size stays the same.
    Screen::SetCutout({0, 0, 0, 30});
    Screen::SetCutout({0, 0, 0, 30});
    EXPECT_EQ(heard, 3) << "a new cutout once";
    Screen::RemoveChangeListener(id);
    DisplaySettings::SetResolution(640, 480, false);
    EXPECT_EQ(heard, 3);
}

}  // namespace
