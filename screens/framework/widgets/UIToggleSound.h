#pragma once
// The sound of a toggle: its clip plays once on the object's audio source when the toggle on the object is
// turned on, and when it is turned off only with m_bPlaySoundOnDeselect.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "screens/framework/widgets/UISoundSource.h"

namespace Zendra {

class UIToggleSound : public engine::Component {
public:
    engine::AudioSource::Clip m_audioClip;
    bool m_bPlaySoundOnDeselect = false;

protected:
    void Start() override {
        if (auto* toggle = GetComponent<engine::Toggle>())
            toggle->onValueChanged().AddListener(
                engine::SceneAction<bool>::Member(this, &UIToggleSound::OnValue));
    }

private:
    void OnValue(bool isOn) {
        if (isOn || m_bPlaySoundOnDeselect) m_audioSource.PlayOnce(*this, m_audioClip);
    }

    UISoundSource m_audioSource;
};

}  // namespace Zendra
