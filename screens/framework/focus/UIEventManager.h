#pragma once
// The screen-event hub: publishes the screen's orientation and size as observed values, applies the
// full-screen setting, and hands the back key to the focus objects, raising onInputEscape when none of
// them takes it. Main thread only; the values are application-wide.
#include <optional>

#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace Zendra {

// The engine's orientation values.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class UIEventManager : public engine::Component {
public:
    static inline EventEx::Value<ScreenOrientation> onScreenOrientation{ScreenOrientation::Unknown};
    // The screen size in pixels (width, height).
    static inline EventEx::Value<engine::Vector2> onScreenResolution;
    // The back key was released and no focus object took it.
    static inline EventEx::Type<> onInputEscape;

    bool m_bFullScreen = true;

    static ScreenOrientation orientation() { return onScreenOrientation.value(); }
    static engine::Vector2 resolution() { return onScreenResolution.value(); }

    // Upside-down portrait reads as portrait and landscape right as landscape left; others unchanged.
    static ScreenOrientation Fold(ScreenOrientation value);
    // The device's orientation: the one set here (a device that reports it, tests), else the screen's
    // shape (wider than high: landscape left, otherwise portrait).
    static ScreenOrientation deviceOrientation();
    static void SetDeviceOrientation(std::optional<ScreenOrientation> value) { s_deviceOrientation = value; }

    // Back to the start-up state: values unset, no listener, no device orientation (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReadScreen();

    engine::Vector2 m_lastScreen{-1, -1};
    std::optional<ScreenOrientation> m_lastDeviceOrientation;
    static inline std::optional<ScreenOrientation> s_deviceOrientation;
};

}  // namespace Zendra
