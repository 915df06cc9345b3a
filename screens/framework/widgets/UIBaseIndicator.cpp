#include "screens/framework/widgets/UIBaseIndicator.h"

#include <string>

#include "core/components/EntityExtensions.h"
#include "engine/Object.h"

namespace Zendra {

void UIBaseIndicator::UpdateCount(int iCount) {
    // An observer may destroy this badge: the rest of the update is then left out.
    const engine::Ref<UIBaseIndicator> self(this);
    m_iCounter.setValue(iCount);
    if (!self) return;
    EntityExtensions::SafeSetActive(m_objIndicator.get(), iCount > 0);
    if (engine::Label* text = m_txtIndicatorCount.get()) text->setText(std::to_string(iCount));
}

}  // namespace Zendra
