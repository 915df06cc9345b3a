/*
 * Turns wanted frame-rate settings into engine display settings and measures the rate reached.
 * Awake writes one of two observed values, whose observers call the Apply methods; manual
 * overrides call ApplyFrameRate directly and so leave the wanted value alone. Update smooths the
 * frame time, and the drawer registered in OnEnable shows its inverse.
 */
#include "shell/runtime/FrameRateManager.h"

#include "core/log/DebugEmpty.h"
#include "engine/ImmediateGui.h"
#include "engine/Time.h"
#include "engine/device/DisplaySettings.h"

namespace Zendra {

// Both values must stay defined above s_observing: statics in one source file are initialised in
// order of definition, and its initialiser adds observers to them.
EventEx::Value<int> FrameRateManager::currentVSyncCount;
EventEx::Value<int> FrameRateManager::currentFrameRate;

namespace {

// The two values apply themselves from the start; neither is applied at that moment.
[[maybe_unused]] const bool s_observing = [] {
    FrameRateManager::currentVSyncCount.AddObserver(EventEx::On<int>(&FrameRateManager::ApplyVSyncCount),
                                                    false);
    FrameRateManager::currentFrameRate.AddObserver(EventEx::On<int>(&FrameRateManager::ApplyFrameRate),
                                                   false);
    return true;
}();

}  // namespace

void FrameRateManager::ApplyVSyncCount(int newVSyncCount) {
    const int previous = engine::DisplaySettings::vSyncCount();
    if (previous == newVSyncCount) return;
    engine::DisplaySettings::setVSyncCount(newVSyncCount);
    Debug::LogFormat("FrameRateManager.ApplyVSyncCount({0}) : previous vSyncCount = {1}", newVSyncCount,
                     previous);
}

void FrameRateManager::ApplyFrameRate(int newFrameRate) {
    // Runs before the comparison below, so vertical sync is switched off even when the target rate
    // already matches.
    ApplyVSyncCount(0);
    const int previous = engine::DisplaySettings::targetFrameRate();
    if (previous == newFrameRate) return;
    engine::DisplaySettings::setTargetFrameRate(newFrameRate);
    Debug::LogFormat("FrameRateManager.ApplyFrameRate({0}) : previous targetFrameRate = {1}", newFrameRate,
                     previous);
}

void FrameRateManager::SetManualFrameRate(int argFrameRate) {
    ApplyFrameRate(argFrameRate);
}

void FrameRateManager::RestoreFrameRate() {
    // currentFrameRate still holds the wanted rate after an override: with 60 wanted and 30 set
    // manually, this applies 60 again.
    ApplyFrameRate(currentFrameRate.value());
}

void FrameRateManager::Awake() {
    if (m_iVSyncCount > 0)
        currentVSyncCount.setValue(m_iVSyncCount);
    else
        currentFrameRate.setValue(m_iTargetFrameRate);
}

void FrameRateManager::Update() {
    // Moves a tenth of the way to the newest frame time: from 0.020 s, a 0.030 s frame gives 0.021
    // s, so one slow frame barely shifts the label.
    m_fDeltaTime += (engine::Time::unscaledDeltaTime() - m_fDeltaTime) * 0.1f;
}

void FrameRateManager::OnEnable() {
    // Id 0 means no drawer is registered. The lambda holds this, so OnDisable has to remove it.
    if (m_overlayId == 0) m_overlayId = engine::ImmediateGui::AddDrawer([this] { OnOverlay(); });
}

void FrameRateManager::OnDisable() {
    engine::ImmediateGui::RemoveDrawer(m_overlayId);
    m_overlayId = 0;
}

void FrameRateManager::OnOverlay() {
    // Before a frame has been measured there is no rate to show.
    if (!m_isShowFrameRate || !(m_fDeltaTime > 0.0f)) return;
    // Without an option from the scene data, the default look is used.
    if (!m_fFrameRateDisplay) m_fFrameRateDisplay.emplace();
    m_fFrameRateDisplay->DisplayFps(1.0f / m_fDeltaTime);
}

}  // namespace Zendra
