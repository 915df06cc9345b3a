#pragma once
// Owns the application's target frame rate and vertical-sync count as two observed values that apply
// themselves to the engine when they change, and can draw a smoothed frames-per-second label in the
// overlay pass. The wanted values are class-level; every run starts from the placed component's values.
#include <optional>

#include "core/events/EventExValue.h"
#include "engine/Component.h"
#include "shell/runtime/FrameRateDisplayOption.h"

namespace Zendra {

class FrameRateManager : public engine::Component {
public:
    // The wanted vertical-sync count and target frame rate (0 at start); a change applies itself.
    static EventEx::Value<int> currentVSyncCount;
    static EventEx::Value<int> currentFrameRate;

    // Sets the engine's vertical-sync count when it differs.
    static void ApplyVSyncCount(int newVSyncCount);
    // Sets the vertical-sync count to 0, then the engine's target frame rate when it differs.
    static void ApplyFrameRate(int newFrameRate);
    // A temporary override that leaves currentFrameRate as it is.
    static void SetManualFrameRate(int argFrameRate);
    static void RestoreFrameRate();

    // Scene data.
    void setVSyncCount(int iVSyncCount) { m_iVSyncCount = iVSyncCount; }
    void setTargetFrameRate(int iTargetFrameRate) { m_iTargetFrameRate = iTargetFrameRate; }
    void setShowFrameRate(bool isShowFrameRate) { m_isShowFrameRate = isShowFrameRate; }
    void setFrameRateDisplay(const FrameRateDisplayOption& option) { m_fFrameRateDisplay = option; }

    // Smoothed unscaled frame time in seconds; 0 until a frame has been measured.
    float deltaTime() const { return m_fDeltaTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOverlay();

    int m_iVSyncCount = 0;
    int m_iTargetFrameRate = 60;
    bool m_isShowFrameRate = false;
    std::optional<FrameRateDisplayOption> m_fFrameRateDisplay;
    float m_fDeltaTime = 0.0f;
    int m_overlayId = 0;
};

}  // namespace Zendra
