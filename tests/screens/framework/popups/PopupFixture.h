#pragma once
// A headless engine with a 720 x 1280 screen and a canvas over it, the game clock's pause counter and the
// popups' requests emptied before and after, for tests of the framework's popups.
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "screens/framework/focus/UIEventManager.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/framework/focus/UIFocusWindow.h"
#include "screens/framework/popups/GlobalTopUI.h"
#include "screens/framework/popups/UIPopup.h"
#include "tests/support/EngineFixture.h"

namespace popup_testing {

class PopupTest : public testing_support::EngineTest {
protected:
    PopupTest() {
        Clean();
        engine::DisplaySettings::SetResolution(720, 1280, false);
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = static_cast<engine::RectTransform*>(canvas->transform());
        rect->setPivot({0, 0});
        rect->setSizeDelta({720, 1280});
    }
    ~PopupTest() override { Clean(); }

public:
    // The popups' and focus lists' class-level state back to the start.
    static void Clean() {
        while (Zendra::TimeManager::isGamePaused()) Zendra::TimeManager::ResumeGame();
        engine::DisplaySettings::Reset();
        engine::Input::Reset();
        Zendra::UIEventManager::ResetState();
        Zendra::UIFocusObject::ClearFocusedObjects();
        Zendra::UIFocusWindow::ClearFocusedUI();
        Zendra::UIPopup::ClearPopup();
        Zendra::GlobalTopUI::ResetWaiting();
    }

protected:
    // One frame with the back key released in it.
    void BackKey() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }

    engine::Entity* canvas;
    std::vector<std::string> heard;
};

}  // namespace popup_testing
