/*
 * Runs the click listeners inside a logged call, so a click counts even when one fails.
 */
#include "engine/ui/Button.h"

#include <string>

#include "engine/ui/LoggedCall.h"

namespace engine {

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    LoggedCall("Click of " + ToString(), [this] { m_onClick.Invoke(); });
    return true;
}

}  // namespace engine
