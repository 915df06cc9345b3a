#include "engine/ui/EventTrigger.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    auto it = m_events.find(type);
    if (it == m_events.end()) return;
    try {
        it->second.Invoke(data);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, "Event trigger of " + ToString() + " failed: " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, "Event trigger of " + ToString() + " failed");
    }
}

}  // namespace engine
