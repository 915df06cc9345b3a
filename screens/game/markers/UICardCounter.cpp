/*
 * Turns one calculator's result for a rule into a number badge and moves the badge to a card.
 * Start hides the badge, subscribes to the static change event and replays the current state once.
 * Each change of the badge's own calculator then picks the number and colours, switches the entity
 * on or off, and starts a coroutine that positions it a frame later.
 */
#include "screens/game/markers/UICardCounter.h"

#include <string>

#include "engine/math/Color.h"
#include "game/board/CardGroup.h"
#include "game/cards/Card.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CombiCount.h"

namespace Moonfield {

engine::RectTransform* UICardCounter::rectTransform() {
    if (!m_rectTransform) {
        m_rectTransform = dynamic_cast<engine::RectTransform*>(transform());
        // The pivot is the lower right corner, which is the point that CoSetPosition places on the
        // card's corner 3.
        if (m_rectTransform) m_rectTransform->setPivot({1, 0});
    }
    return m_rectTransform.get();
}

void UICardCounter::Start() {
    // Hidden before the early return, so a badge without a calculator or rule never shows.
    entity()->SetActive(false);
    if (!m_calculator || !m_combiToCheck) return;
    Calculator::onChangedCombiInfos.Add({this, &UICardCounter::OnChangedCombiInfos});
    m_bSubscribed = true;
    OnChangedCombiInfos(m_calculator.get(), m_calculator->combiInfos(), nullptr);
}

void UICardCounter::OnDestroy() {
    if (m_bSubscribed) Calculator::onChangedCombiInfos.Delete({this, &UICardCounter::OnChangedCombiInfos});
}

void UICardCounter::OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard) {
    (void)newInfos;
    if (!m_combiToCheck || !m_calculator || newCalc != m_calculator.get()) return;
    const CombiInfoPtr info = m_calculator->GetCombiInfo(m_combiToCheck->name());
    const auto* count = dynamic_cast<const CombiCountInfo*>(info.get());
    bool bShow = false;
    engine::Ref<Card> follow(newCard);
    if (count && count->cards()) {
        const CardList cards = CombiInfo::LiveCards(*count->cards());
        // Start passes no card, so the badge then falls back to the last card of the rule that
        // still exists.
        if (!follow && !cards.empty()) follow = cards.back();
        std::string number;
        // Points win over the count: a score of 3 shows 3 in black. With no score, two cards show
        // 2 in white, and a single card shows nothing.
        if (count->score() > 0) {
            bShow = true;
            number = std::to_string(count->score());
            if (m_imgBackground) {
                if (!m_spriteGetScore.empty())
                    m_imgBackground->setSprite(m_spriteGetScore);
                else
                    m_imgBackground->setColor(engine::Color::white());
            }
            if (m_txtCounter) m_txtCounter->setColor(engine::Color::black());
        } else if (count->cardCount() >= 2) {
            bShow = true;
            const CardGroup* group = m_calculator->group();
            const bool bJunk = group && group->cardType() == Card::TYPE::PEE_A;
            // Junk cards can differ in value, so their summed value is shown instead of their
            // number.
            number = std::to_string(bJunk ? CombiCount::GetPeeScore(&cards) : count->cardCount());
            if (m_imgBackground) {
                if (!m_spriteNoScore.empty())
                    m_imgBackground->setSprite(m_spriteNoScore);
                else
                    m_imgBackground->setColor(engine::Color::black());
            }
            if (m_txtCounter) m_txtCounter->setColor(engine::Color::white());
        }
        if (bShow && m_txtCounter) m_txtCounter->setText(number);
    }
    // Must come before the coroutine: a badge that was hidden until now is inactive and would fail
    // the check below.
    entity()->SetActive(bShow);
    if (bShow && follow && follow->rectTransform() && isActiveAndEnabled())
        StartCoroutine(CoSetPosition(follow->rectTransform()));
}

engine::Routine UICardCounter::CoSetPosition(engine::RectTransform* transTarget) {
    // Both handles are parameters, so they live in the coroutine's frame and can be tested again
    // after the wait.
    return [](engine::Ref<UICardCounter> self, engine::Ref<engine::RectTransform> target) -> engine::Routine {
        co_yield nullptr;
        // The card or the badge may be gone by then (a cleared pile, a reloaded scene).
        if (!self || !target) co_return;
        engine::RectTransform* own = self->rectTransform();
        if (own) own->setPosition(target->GetWorldCorners()[3]);
    }(this, transTarget);
}

}  // namespace Moonfield
