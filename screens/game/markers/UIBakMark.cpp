/*
 * Shows or hides a fixed mark according to whether its calculator currently holds a result of the
 * watched rule. The event is static and reports every calculator, so the handler drops those that
 * are not its own.
 */
#include "screens/game/markers/UIBakMark.h"

#include "game/board/CardGroup.h"
#include "game/scoring/Calculator.h"

namespace Moonfield {

void UIBakMark::Start() {
    if (!m_calculator || !m_combiToCheck) return;
    Calculator::onChangedCombiInfos.Add({this, &UIBakMark::OnChangedCombiInfos});
    m_bSubscribed = true;
    // Results made before the subscription raise no further event, so the current state is read
    // once here.
    OnChangedCombiInfos(m_calculator.get(), m_calculator->combiInfos(), nullptr);
}

void UIBakMark::OnDestroy() {
    if (m_bSubscribed) Calculator::onChangedCombiInfos.Delete({this, &UIBakMark::OnChangedCombiInfos});
}

void UIBakMark::ShowMark(bool bShow) {
    if (m_objMark) m_objMark->SetActive(bShow);
}

void UIBakMark::OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard) {
    (void)newInfos;
    (void)newCard;
    if (!m_combiToCheck || !m_calculator || newCalc != m_calculator.get()) return;
    ShowMark(m_calculator->GetCombiInfo(m_combiToCheck->name()) != nullptr);
}

}  // namespace Moonfield
