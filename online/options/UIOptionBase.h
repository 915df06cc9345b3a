#pragma once
// The framework's options popup: the sound and music switches, a frame-rate switch between a high and a
// low rate, cloud backup and restore through the backup flow's questions, the language popup with the
// current language's name, and the coupon and record buttons. A global popup of itself, opened by its
// static request; it starts hidden. Main thread only.
#include "core/components/ObjectToggle.h"
#include "core/events/EventEx.h"
#include "core/text/StringLocalizer.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

class UIOptionBase : public UIPopupGlobal<UIOptionBase> {
public:
    // Scene data.
    ObjectToggle m_togSound;
    ObjectToggle m_togMusic;
    ObjectToggle m_togFrame;
    int m_iFrameRateHigh = 60;
    int m_iFrameRateLow = 30;
    engine::Ref<engine::Label> m_txtLanguage;
    engine::Ref<engine::RectTransform> m_rtContents;
    // What follows the coupon and record buttons once the popup closed: the scene's binding.
    engine::SceneEvent<> m_onCoupon;
    engine::SceneEvent<> m_onRecord;

    using UIPopupGlobal<UIOptionBase>::Open;
    void Open(const EventEx::On<>& onClose) override;

    void OnClickSound();
    void OnClickSound(bool on);
    void OnClickMusic();
    void OnClickMusic(bool on);
    void OnClickFrameRate();
    void OnClickFrameRate(bool high);
    virtual void OnClickSave();
    virtual void OnClickLoad();
    void OnClickLanguage();
    virtual void OnClickCoupon();
    void OnClickRecord();

    void OnSound(bool on);
    void OnMusic(bool on);
    void OnFrameRate(int rate);
    void OnChangedLanguage(StringLocalizer::LANGUAGE language);

protected:
    void OnDestroy() override;
    void Awake() override;
    void Start() override;
};

}  // namespace Zendra
