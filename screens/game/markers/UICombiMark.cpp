/*
 * Shows a tag while its calculator holds a result of the watched rule, and moves the tag to a new
 * card that belongs to that result. The first refresh, from Start, has no new card, so it sets
 * visibility only.
 */
#include "screens/game/markers/UICombiMark.h"

#include <algorithm>

#include "game/board/CardGroup.h"
#include "game/cards/Card.h"
#include "game/scoring/Calculator.h"

namespace Moonfield {

engine::RectTransform* UICombiMark::rectTransform() {
    if (!m_rectTransform && m_objMark) {
        m_rectTransform = dynamic_cast<engine::RectTransform*>(m_objMark->transform());
        // The pivot is the middle of the left edge, so the tag extends to the right from the
        // card's corner 0.
        if (m_rectTransform) m_rectTransform->setPivot({0, 0.5f});
    }
    return m_rectTransform.get();
}

void UICombiMark::Start() {
    if (!m_calculator || !m_combiToCheck) return;
    Calculator::onChangedCombiInfos.Add({this, &UICombiMark::OnChangedCombiInfos});
    m_bSubscribed = true;
    OnChangedCombiInfos(m_calculator.get(), m_calculator->combiInfos(), nullptr);
}

void UICombiMark::OnDestroy() {
    if (m_bSubscribed) Calculator::onChangedCombiInfos.Delete({this, &UICombiMark::OnChangedCombiInfos});
}

void UICombiMark::ShowMark(bool bShow) {
    if (m_objMark) m_objMark->SetActive(bShow);
}

void UICombiMark::OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard) {
    (void)newInfos;
    if (!m_combiToCheck || !m_calculator || newCalc != m_calculator.get()) return;
    const CombiInfoPtr info = m_calculator->GetCombiInfo(m_combiToCheck->name());
    ShowMark(info != nullptr);
    if (!info || !newCard || !info->cards() || !newCard->rectTransform()) return;
    const auto& cards = *info->cards();
    // A card can change the calculator without being part of this combination; the tag then stays
    // where it is.
    const bool bHolds = std::any_of(cards.begin(), cards.end(),
                                    [newCard](const engine::Ref<Card>& c) { return c.get() == newCard; });
    if (bHolds && isActiveAndEnabled()) StartCoroutine(CoSetPosition(newCard->rectTransform()));
}

engine::Routine UICombiMark::CoSetPosition(engine::RectTransform* transTarget) {
    return [](engine::Ref<UICombiMark> self, engine::Ref<engine::RectTransform> target) -> engine::Routine {
        // Waits one frame before reading the card's corners, then tests both handles again, since
        // either object may have been destroyed meanwhile.
        co_yield nullptr;
        if (!self || !target) co_return;
        if (engine::RectTransform* mark = self->rectTransform())
            mark->setPosition(target->GetWorldCorners()[0]);
    }(this, transTarget);
}

}  // namespace Moonfield
