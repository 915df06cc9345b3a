#pragma once
// The sound of a button: its clip plays once on the object's audio source when the button on the object is
// clicked or, as a press sound, when the pointer goes down on the object (through an event trigger, added
// when missing).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "screens/framework/widgets/UISoundSource.h"

namespace Zendra {

class UIClickSound : public engine::Component {
public:
    engine::AudioSource::Clip m_audioClip;
    bool m_bIsPress = false;

protected:
    void Start() override;

private:
    void Play() { m_audioSource.PlayOnce(*this, m_audioClip); }
    void OnPress(const engine::PointerEventData&) { Play(); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::EventTrigger> _trigger;
    engine::SceneAction<engine::PointerEventData> _triggerEntry;
    UISoundSource m_audioSource;
};

}  // namespace Zendra
