/*
 * Watches the screen and the back key and passes changes on to the application-wide values. Update
 * compares the current size and device orientation with those ReadScreen last kept, and reads
 * again only when one differs. The back key goes to UIFocusObject first and raises onInputEscape
 * only if that returns false.
 */
#include "screens/framework/focus/UIEventManager.h"

#include "engine/device/DisplaySettings.h"
#include "engine/ui/Input.h"
#include "screens/framework/focus/UIFocusObject.h"

namespace Zendra {

ScreenOrientation UIEventManager::Fold(ScreenOrientation value) {
    switch (value) {
        case ScreenOrientation::PortraitUpsideDown:
            return ScreenOrientation::Portrait;
        case ScreenOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeLeft;
        default:
            return value;
    }
}

ScreenOrientation UIEventManager::deviceOrientation() {
    if (s_deviceOrientation) return *s_deviceOrientation;
    // Only a screen wider than high is landscape, so 1000 by 1000 counts as portrait.
    return engine::DisplaySettings::screenWidth() > engine::DisplaySettings::screenHeight()
               ? ScreenOrientation::LandscapeLeft
               : ScreenOrientation::Portrait;
}

void UIEventManager::ResetState() {
    onScreenOrientation = EventEx::Value<ScreenOrientation>(ScreenOrientation::Unknown);
    onScreenResolution = EventEx::Value<engine::Vector2>();
    onInputEscape.DeleteAll();
    s_deviceOrientation.reset();
}

void UIEventManager::Awake() {
    onScreenOrientation.setValue(deviceOrientation());
}

void UIEventManager::Start() {
    const int width = engine::DisplaySettings::screenWidth();
    const int height = engine::DisplaySettings::screenHeight();
    // A screen without a size (headless before anything set one) keeps its flag as it is.
    if (width > 0 && height > 0 && engine::DisplaySettings::fullScreen() != m_bFullScreen)
        engine::DisplaySettings::SetResolution(width, height, m_bFullScreen);
    // Runs after the resolution call and whether or not that was needed, so the values are filled
    // from the start.
    ReadScreen();
}

void UIEventManager::Update() {
    if (engine::Input::backKeyReleased() && !UIFocusObject::ProcessEscapeObjects()) onInputEscape.Call();
    // The engine reports no change of the canvas's size: the screen is looked at every frame instead.
    const engine::Vector2 screen{static_cast<float>(engine::DisplaySettings::screenWidth()),
                                 static_cast<float>(engine::DisplaySettings::screenHeight())};
    if (screen != m_lastScreen || deviceOrientation() != m_lastDeviceOrientation) ReadScreen();
}

void UIEventManager::ReadScreen() {
    m_lastScreen = {static_cast<float>(engine::DisplaySettings::screenWidth()),
                    static_cast<float>(engine::DisplaySettings::screenHeight())};
    // The orientation is kept unfolded because Update compares it with the unfolded one. A stored
    // LandscapeLeft would differ from a device's LandscapeRight on each frame and have the screen
    // read again every time.
    m_lastDeviceOrientation = deviceOrientation();
    onScreenOrientation.setValue(Fold(*m_lastDeviceOrientation));
    onScreenResolution.setValue(m_lastScreen);
}

}  // namespace Zendra
