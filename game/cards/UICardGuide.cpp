#include "game/cards/UICardGuide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "core/events/EventEx.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"

namespace Moonfield {

namespace {

void SafeSetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (entity) entity->SetActive(active);
}

// The text of a shown figure. Odds are ratios of small card counts and come back turn after turn, so a
// figure's text is formatted once and then read from this table (by the figure's bits, newest wins).
const std::string& PercentText(float fPropability) {
    struct Entry {
        std::uint32_t bits = 0;
        bool filled = false;
        std::string text;
    };
    static thread_local std::array<Entry, 256> texts;
    const auto bits = std::bit_cast<std::uint32_t>(fPropability);
    Entry& entry = texts[((bits ^ (bits >> 15)) * 2654435761u) >> 24];
    if (!entry.filled || entry.bits != bits) {
        entry.text = engine::FormatArgs("{0:0.0}", fPropability * 100.0f);
        entry.bits = bits;
        entry.filled = true;
    }
    return entry.text;
}

}  // namespace

void UICardGuide::CombiProp::SetPropability(float fPropability) {
    const bool bShown = fPropability > 0;
    SafeSetActive(m_objRoot, bShown);
    // A hidden figure is not formatted: the next one shown writes its text first.
    if (!bShown || !m_txtProp) return;
    m_txtProp->setText(PercentText(fPropability));
    m_txtProp->setColor(engine::Color::Lerp(engine::Color::white(), engine::Color::green(),
                                            std::min(1.0f, fPropability * 2.0f)));
}

void UICardGuide::SetParts(const Parts& parts) {
    m_objGuideRoot = parts.root;
    m_objStates.assign(parts.states.begin(), parts.states.end());
    m_iShownMark = UNKNOWN_MARK;
    m_objCombiProp = parts.combiProp;
    m_combiKiss = parts.kiss;
    m_combiDouble = parts.doubled;
    m_combiShit = parts.shit;
    m_canvas = parts.canvas;
    m_objEnemyShake = parts.enemyShake;
}

void UICardGuide::Awake() {
    if (!m_canvas) m_canvas = GetComponent<engine::Canvas>();
    m_iBaseSortOrder = m_canvas ? m_canvas->sortingOrder() : 0;
    s_bShowProbability.AddObserver(Zendra::EventEx::On<Zendra::ObBool&>(this, &UICardGuide::OnShowCombiProp),
                                   true);
}

void UICardGuide::OnDestroy() {
    s_bShowProbability.DelObserver(Zendra::EventEx::On<Zendra::ObBool&>(this, &UICardGuide::OnShowCombiProp));
}

void UICardGuide::ShowGuide(bool bOpen) {
    SafeSetActive(m_objGuideRoot, bOpen || m_bEnemyShake);
}

void UICardGuide::SetState(Card::GUIDE_STATE newState) {
    // The opponent-shake mark hides every state mark.
    const int shown = m_bEnemyShake ? -1 : static_cast<int>(newState);
    const int count = static_cast<int>(m_objStates.size());
    if (m_iShownMark == UNKNOWN_MARK) {
        for (int i = 0; i < count; ++i) SafeSetActive(m_objStates[i], i == shown);
    } else if (shown != m_iShownMark) {
        // Only the marks that change: the others are as the last state left them.
        if (m_iShownMark >= 0 && m_iShownMark < count) SafeSetActive(m_objStates[m_iShownMark], false);
        if (shown >= 0 && shown < count) SafeSetActive(m_objStates[shown], true);
    }
    m_iShownMark = shown;
}

void UICardGuide::SetEnemyShake(bool bShake) {
    m_bEnemyShake = bShake;
    if (bShake) {
        ShowGuide(true);
        SetState(Card::GUIDE_STATE::EMPTY);
    }
    SafeSetActive(m_objEnemyShake, bShake);
}

void UICardGuide::SetCombiProp(float fKiss, float fDouble, float fShit) {
    m_combiKiss.SetPropability(fKiss);
    m_combiDouble.SetPropability(fDouble);
    m_combiShit.SetPropability(fShit);
}

void UICardGuide::SetSortOrder(int newOrder) {
    if (m_canvas) m_canvas->setSortingOrder(newOrder + m_iBaseSortOrder);
}

void UICardGuide::OnShowCombiProp(Zendra::ObBool& bShow) {
    SafeSetActive(m_objCombiProp, bShow.Value());
}

void UICardGuide::SetShowProbability(bool bShow) {
    if (s_bShowProbability.Value() != bShow) s_bShowProbability.setValue(bShow);
}

engine::Entity* UICardGuide::stateMark(int index) const {
    if (index < 0 || index >= static_cast<int>(m_objStates.size())) return nullptr;
    return m_objStates[index].get();
}

}  // namespace Moonfield
