/*
 * Holds references to the toggles that joined and, when one turns on, switches the rest off
 * through their own setter, which does not call back here for an off value.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(toggle)) == m_toggles.end())
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // References that have gone null are dropped along the way, so dead entries do not pile up.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
    // Copied: an event listener may change the group.
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const Ref<Toggle>& t : toggles)
        if (t && t.get() != on) t->setIsOn(false);
}

}  // namespace engine
