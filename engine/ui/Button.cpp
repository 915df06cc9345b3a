#include "engine/ui/Button.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    try {
        m_onClick.Invoke();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, "Click of " + ToString() + " failed: " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, "Click of " + ToString() + " failed");
    }
    return true;
}

}  // namespace engine
