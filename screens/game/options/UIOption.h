#pragma once
// The options panel: the sound and music switches, the frame rate between a high and a low rate, the
// cloud backup and restore (each asked first) and the record screen. While open it holds one pause of
// the game clock, given back when it closes or is destroyed; it always opens scrolled to its top.
#include "core/time/TimeManager.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace Moonfield {

class UIOption : public engine::Component {
public:
    engine::Ref<engine::Entity> m_objRoot;
    engine::Ref<engine::Entity> m_objButton;
    engine::Ref<engine::Entity> m_objSoundOff;
    engine::Ref<engine::Entity> m_objMusicOff;
    engine::Ref<engine::Entity> m_objFrameRateDown;
    int m_iFrameRateHigh = 60;
    int m_iFrameRateLow = 30;
    engine::Ref<engine::RectTransform> m_rtContents;

    bool isShown() const { return m_bShow; }

    // Scene bindings.
    void Open() { Show(true); }
    void Close() { Show(false); }
    void Show(bool bShow);
    void OnClickSound();
    void OnClickMusic();
    void OnClickFrameRate();
    void OnClickSave();
    void OnClickLoad();
    void onClickRecord();
    void OnClickLevelUp() {}
    void OnClickMoneyUp() {}

    void OnSound(bool bOn);
    void OnMusic(bool bOn);
    void OnFrameRate(int iFrameRate);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bShow = false;
    Zendra::TimeManager::PauseHandler m_pauseHandler;
};

}  // namespace Moonfield
