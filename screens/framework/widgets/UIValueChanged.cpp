/*
 * Restarts the marker's life on each SetDiffValue, while Update compares the clock with
 * m_fDeadTime.
 */
#include "screens/framework/widgets/UIValueChanged.h"

#include <string>

#include "core/components/EntityExtensions.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace Zendra {

void UIValueChanged::SetDiffValue(int iDiff) {
    m_fDeadTime = engine::Time::time() + m_fLifeDuration;
    // Hidden first, so that a value of 0 or less also takes away a rise shown earlier.
    EntityExtensions::SafeSetActive(m_objDiff.get(), false);
    if (iDiff <= 0) return;
    EntityExtensions::SafeSetActive(m_objDiff.get(), true);
    if (engine::Label* text = m_txtDiff.get()) {
        text->setText("+" + std::to_string(iDiff));
        text->setColor(m_colIncrease);
    }
}

void UIValueChanged::Update() {
    if (engine::Time::time() <= m_fDeadTime) return;
    // Moved out of reach, so that later updates don't ask for the destruction again.
    m_fDeadTime = std::numeric_limits<float>::max();
    if (engine::Engine* running = engine::Engine::Current()) running->Destroy(entity());
}

}  // namespace Zendra
