/*
 * Keeps one template name per effect kind and plays a kind by looking its name up and passing it
 * on; an unset or out-of-range kind yields an empty name, which ends as an invalid routine.
 */
#include "game/cards/UICardEffectManager.h"

#include <utility>

#include "game/cards/UICardEffectExtension.h"

namespace Moonfield {

namespace {

bool IsKnown(UICardEffectManager::TYPE eType) {
    const int index = static_cast<int>(eType);
    // GET_SELF_SHIT has to stay the last kind: this bound keeps the index within the five names.
    return index >= 0 && index <= static_cast<int>(UICardEffectManager::TYPE::GET_SELF_SHIT);
}

}  // namespace

void UICardEffectManager::SetTemplate(TYPE eType, std::string templateEffect) {
    if (IsKnown(eType)) m_templates[static_cast<std::size_t>(eType)] = std::move(templateEffect);
}

const std::string& UICardEffectManager::GetTemplate(TYPE eType) const {
    // Static, because the returned reference outlives the call.
    static const std::string none;
    return IsKnown(eType) ? m_templates[static_cast<std::size_t>(eType)] : none;
}

engine::Routine UICardEffectManager::PlayEffect(Card* newCard, TYPE newType, float fDuration) const {
    return UICardEffectExtension::PlayEffect(GetTemplate(newType), newCard, fDuration);
}

}  // namespace Moonfield
