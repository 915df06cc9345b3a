/*
 * Switches the two mark entities on and off independently; a mark that is not assigned is skipped.
 */
#include "screens/framework/spinners/UISequentialSpinItem.h"

#include "engine/Entity.h"

namespace Zendra {

void UISequentialSpinItem::SetRewarded(bool bRewarded) {
    if (m_objRewarded) m_objRewarded->SetActive(bRewarded);
}

void UISequentialSpinItem::SetSelected(bool bSelected) {
    if (m_objSelected) m_objSelected->SetActive(bSelected);
}

}  // namespace Zendra
