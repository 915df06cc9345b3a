/*
 * Adds a listener to an input field's end-of-edit event that passes the text on only for the
 * Return key.
 */
#include "screens/framework/widgets/InputFieldEx.h"

#include "engine/ui/Input.h"

namespace Zendra {

void InputFieldEx::AddListnerOnEnter(engine::InputField* input,
                                     const engine::SceneAction<std::string>& submitEvent,
                                     bool bRemoveOtherListeners) {
    if (!input) return;
    if (bRemoveOtherListeners) input->onEndEdit().RemoveAllListeners();
    // Checked after the removal, so an empty action can still clear the other listeners.
    if (!submitEvent) return;
    input->onEndEdit().AddListener([submitEvent](const std::string& text) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Return)) submitEvent(text);
    });
}

}  // namespace Zendra
