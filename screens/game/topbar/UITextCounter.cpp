/*
 * Switches a seat counter between its zero look and its counting look; negative counts look like
 * zero, though the text still gets the number.
 */
#include "screens/game/topbar/UITextCounter.h"

#include <string>

namespace Moonfield {

void UITextCounter::SetCounter(int iCount) {
    if (m_bHideDisabled && m_objDisabled) m_objDisabled->SetActive(iCount <= 0);
    if (m_objEnabled) m_objEnabled->SetActive(iCount > 0);
    if (!m_txtCount) return;
    if (m_bHideCount) m_txtCount->entity()->SetActive(iCount > 0);
    m_txtCount->setText(std::to_string(iCount));
}

}  // namespace Moonfield
