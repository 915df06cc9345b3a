/*
 * Passes a pointer event to the listeners kept for its kind; a kind that On never created has no
 * entry and is ignored.
 */
#include "engine/ui/EventTrigger.h"

#include <string>

#include "engine/ui/LoggedCall.h"

namespace engine {

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    auto it = m_events.find(type);
    if (it == m_events.end()) return;
    LoggedCall("Event trigger of " + ToString(), [&] { it->second.Invoke(data); });
}

}  // namespace engine
