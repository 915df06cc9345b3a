#pragma once
// The application-wide top layer: opens the default one-button popup above everything, closes the
// default popups by name, forgets every named popup at quit, shows a waiting indicator while waits are
// open, and fades the whole layer. The fade runs on unscaled time, so it goes on while the game is paused,
// and ends exactly at its target.
#include <set>
#include <string>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace Zendra {

class GlobalTopUI : public AppSingleton<GlobalTopUI> {
public:
    static constexpr const char* DEFAULT_OK_POPUP_NAME = "defaultOkPopup";
    static constexpr const char* DEFAULT_YES_NO_POPUP_NAME = "defaultYesNoPopup";
    static constexpr const char* DEFAULT_3BTN_POPUP_NAME = "default3BtnPopup";

    // Scene data: the layer's own panel, the popups' engine templates, the indicator.
    engine::Ref<engine::Transform> transformParentPanel;
    std::string templateOkPopup;
    std::string templateYesNoPopup;
    std::string template3ButtonPopup;
    engine::Ref<engine::Entity> objIndicator;

    bool isIndicating() const { return m_bIndicating; }
    engine::CanvasGroup* canvasGroup() const { return m_objCanvasGroup.get(); }

    // Under the window manager's popup root, or the layer's own panel when there is none or when forced.
    void OpenOkPopUp(const std::string& popupName, const std::string& title, const std::string& text,
                     const EventEx::On<>& onOk, bool bForceShowOnTopUI);
    // Named "defaultOkPopup", titled "Notice".
    void OpenOkPopUp(const std::string& text, const EventEx::On<>& onOk, bool bForceShowOnTopUI);
    void CloseOkPopup();
    void CloseYesNoPopup();

    static bool isWaiting() { return s_waitingCount > 0; }
    static int waitingCount() { return s_waitingCount; }
    // A name is counted once until it is taken back under that name; unnamed waits only add and subtract.
    static void IncWaiting(int amount, const std::string& name = "");
    static void DecWaiting(int amount, const std::string& name = "");
    // No wait open (tests).
    static void ResetWaiting();

    // Stops the running fade and fades the layer's alpha to `alpha` over `duration` seconds of unscaled
    // time; at once for a duration of 0 or less.
    void SetVisibility(float alpha, float duration);
    engine::Routine AlphaFade(float alpha, float duration);

    void TestFunc();
    void TestFunc2();

protected:
    void OnAwake() override;
    void OnQuit() override;
    void Start() override;
    void Update() override;

private:
    bool m_bIndicating = false;
    engine::Ref<engine::CanvasGroup> m_objCanvasGroup;
    engine::RoutineHandle m_fade;

    static inline int s_waitingCount = 0;
    static inline std::set<std::string> s_waitingSet;
};

}  // namespace Zendra
