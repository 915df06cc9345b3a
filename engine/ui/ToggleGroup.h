#pragma once
// Keeps at most one of its toggles on. Unless switching off is allowed, a click on the toggle that is on
// leaves it on.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool value) { m_allowSwitchOff = value; }
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle off, raising their events.
    void NotifyOn(Toggle* on);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
