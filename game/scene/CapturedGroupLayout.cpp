#include "game/scene/CapturedGroupLayout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "game/cards/Card.h"

namespace Moonfield {

void CapturedGroupLayout::SetLayout(engine::Vector2 cardSize, engine::Vector2 step, int iColumns,
                                    engine::Transform* next) {
    m_cardSize = cardSize;
    m_step = step;
    m_iColumns = std::max(1, iColumns);
    m_next = next;
}

void CapturedGroupLayout::SetCounter(engine::Label* counter, std::string szKindName, bool bJunkValue) {
    m_counter = counter;
    m_szKindName = std::move(szKindName);
    m_bJunkValue = bJunkValue;
}

engine::Vector2 CapturedGroupLayout::PlaceOf(int iIndex) const {
    engine::Vector2 corner;
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(transform()))
        corner = {rect->rect().xMin(), rect->rect().yMax()};
    const float column = static_cast<float>(iIndex % m_iColumns);
    const float row = static_cast<float>(iIndex / m_iColumns);
    return {corner.x + m_cardSize.x / 2 + column * m_step.x, corner.y - m_cardSize.y / 2 - row * m_step.y};
}

void CapturedGroupLayout::Apply() {
    int index = 0;
    int counted = 0;
    for (engine::Entity* child : entity()->children()) {
        Card* card = child->GetComponent<Card>();
        if (!card || !child->activeSelf()) continue;
        counted += m_bJunkValue ? card->peeScore() : 1;
        engine::Transform* tran = card->transform();
        const engine::Vector2 at = PlaceOf(index++);
        tran->setLocalPosition({at.x, at.y, 0});
        const engine::RectTransform* rect = card->rectTransform();
        const float width = rect ? rect->rect().width : 0.0f;
        const float scale = width > 0 ? m_cardSize.x / width : 1.0f;
        tran->setLocalScale({scale, scale, 1});
    }
    if (m_next) {
        const engine::Vector2 at = PlaceOf(index);
        m_next->setLocalPosition({at.x, at.y, 0});
    }
    if (m_counter) {
        m_counter->setText(m_szKindName + " " + std::to_string(counted));
        // The chip holding the text draws over the cards that joined since.
        engine::Transform* chip = m_counter->transform()->parent();
        if (chip && chip->parent() == transform() && chip->GetSiblingIndex() != transform()->childCount() - 1)
            chip->SetAsLastSibling();
    }
}

}  // namespace Moonfield
