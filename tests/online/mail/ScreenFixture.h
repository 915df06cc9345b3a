#pragma once
// Tests of the mail and coupon screens: the player's data fixture with a 720 x 1280 screen, a canvas
// over it and the popups' class-level state emptied before and after.
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "tests/online/mail/PlayerDataFixture.h"
#include "tests/screens/framework/popups/PopupFixture.h"

namespace online_testing {

class ScreenTest : public PlayerDataTest {
protected:
    ScreenTest() {
        popup_testing::PopupTest::Clean();
        engine::DisplaySettings::SetResolution(720, 1280, false);
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = static_cast<engine::RectTransform*>(canvas->transform());
        rect->setPivot({0, 0});
        rect->setSizeDelta({720, 1280});
    }
    ~ScreenTest() override { popup_testing::PopupTest::Clean(); }

    engine::Entity* canvas;
};

}  // namespace online_testing
