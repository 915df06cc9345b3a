/*
 * Stamps each press and release with the number of the next frame, so GetKeyDown and GetKeyUp hold
 * during that one frame, while GetKey follows the held flag as soon as it is injected.
 */
#include "engine/ui/Input.h"

#include "engine/Time.h"

namespace engine {

void Input::InjectKey(KeyCode key, bool down) {
    KeyState& state = s_keys[key];
    // A repeat of a held key is no new press.
    if (state.held == down) return;
    state.held = down;
    (down ? state.downFrame : state.upFrame) = Time::frameCount() + 1;
}

bool Input::GetKey(KeyCode key) {
    auto it = s_keys.find(key);
    return it != s_keys.end() && it->second.held;
}

bool Input::GetKeyDown(KeyCode key) {
    auto it = s_keys.find(key);
    return it != s_keys.end() && it->second.downFrame == Time::frameCount();
}

bool Input::GetKeyUp(KeyCode key) {
    auto it = s_keys.find(key);
    return it != s_keys.end() && it->second.upFrame == Time::frameCount();
}

void Input::Reset() {
    // Held keys are dropped without a release, so GetKeyUp does not report them.
    s_keys.clear();
    s_mousePosition = Vector2::zero();
}

}  // namespace engine
