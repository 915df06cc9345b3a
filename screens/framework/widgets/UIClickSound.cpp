/*
 * Connects the sound to either the button's click or the pointer going down, once, in Start.
 */
#include "screens/framework/widgets/UIClickSound.h"

#include "engine/Entity.h"

namespace Zendra {

void UIClickSound::Start() {
    // Read only here: changing m_bIsPress after Start does not move the listener. In click mode an
    // object without a button stays silent.
    if (!m_bIsPress) {
        _button = GetComponent<engine::Button>();
        if (engine::Button* button = _button.get())
            button->onClick().AddListener(engine::SceneAction<>::Member(this, &UIClickSound::Play));
        return;
    }
    _trigger = GetComponent<engine::EventTrigger>();
    if (!_trigger) _trigger = entity()->AddComponent<engine::EventTrigger>();
    // A member listener: the trigger passes it over once this sound is destroyed.
    _triggerEntry = engine::SceneAction<engine::PointerEventData>::Member(this, &UIClickSound::OnPress);
    if (engine::EventTrigger* trigger = _trigger.get())
        trigger->On(engine::EventTriggerType::PointerDown).AddListener(_triggerEntry);
}

}  // namespace Zendra
