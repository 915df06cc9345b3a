#include "game/scene/CapturedGroupLayout.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
    m_bPlaced = false;
}

void CapturedGroupLayout::SetCounter(engine::Label* counter, std::string szKindName, bool bJunkValue) {
    m_counter = counter;
    m_szKindName = std::move(szKindName);
    m_bJunkValue = bJunkValue;
    m_iShownCount = -1;
    m_bPlaced = false;
}

engine::Vector2 CapturedGroupLayout::PlaceOf(int iIndex) const {
    return PlaceFrom(Corner(), iIndex);
}

engine::Vector2 CapturedGroupLayout::Corner() const {
    const auto* rect = engine::CachedCast<const engine::RectTransform>(transform());
    if (!rect) return {};
    const engine::Rect area = rect->rect();
    return {area.xMin(), area.yMax()};
}

engine::Vector2 CapturedGroupLayout::PlaceFrom(engine::Vector2 corner, int iIndex) const {
    const float column = static_cast<float>(iIndex % m_iColumns);
    const float row = static_cast<float>(iIndex / m_iColumns);
    return {corner.x + m_cardSize.x / 2 + column * m_step.x, corner.y - m_cardSize.y / 2 - row * m_step.y};
}

namespace {

// A card's width: a rectangle of one anchor column is as wide as its size, whatever its parent's width.
float CardWidth(const engine::RectTransform* rect) {
    if (!rect) return 0.0f;
    if (rect->anchorMin().x == rect->anchorMax().x) return rect->sizeDelta().x;
    return rect->rect().width;
}

}  // namespace

bool CapturedGroupLayout::IsPlaced() const {
    if (!m_bPlaced || Corner() != m_placedCorner) return false;
    const std::vector<engine::Transform*>& children = transform()->children();
    if (children.size() != m_placed.size()) return false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Placed& placed = m_placed[i];
        engine::Transform* childTransform = children[i];
        if (childTransform != placed.child || childTransform->entity()->activeSelf() != placed.shown)
            return false;
        if (!placed.shown) continue;
        if (!placed.card) {
            // A shown child that held no card is looked at again, as the pass does.
            if (childTransform->entity()->GetComponent<Card>()) return false;
            continue;
        }
        const Card* card = m_childCards[i].get();
        if (!card || card->transform() != childTransform ||
            childTransform->localPosition() != placed.position ||
            childTransform->localScale() != placed.scale || CardWidth(card->rectTransform()) != placed.width)
            return false;
    }
    return !m_next || m_next->localPosition() == m_placedNext;
}

void CapturedGroupLayout::Apply() {
    // Runs in any frame that changed what the last pass placed: the group's corner is read once, no list of
    // the children is made, and a child's card is looked up again only when another card (or none) holds
    // that place.
    const engine::Vector2 corner = Corner();
    const std::vector<engine::Transform*>& children = transform()->children();
    if (m_childCards.size() < children.size()) m_childCards.resize(children.size());
    m_placed.assign(children.size(), Placed{});
    m_placedCorner = corner;
    int index = 0;
    int counted = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Transform* childTransform = children[i];
        engine::Entity* child = childTransform->entity();
        Placed& placed = m_placed[i];
        placed.child = childTransform;
        placed.shown = child->activeSelf();
        if (!placed.shown) continue;
        Card* card = m_childCards[i].get();
        if (!card || card->transform() != childTransform) {
            card = child->GetComponent<Card>();
            m_childCards[i] = card;
        }
        if (!card) continue;
        counted += m_bJunkValue ? card->peeScore() : 1;
        engine::Transform* tran = card->transform();
        const engine::Vector2 at = PlaceFrom(corner, index++);
        tran->setLocalPosition({at.x, at.y, 0});
        const engine::RectTransform* rect = card->rectTransform();
        const float width = rect ? rect->rect().width : 0.0f;
        const float scale = width > 0 ? m_cardSize.x / width : 1.0f;
        tran->setLocalScale({scale, scale, 1});
        placed.card = true;
        placed.position = tran->localPosition();
        placed.scale = tran->localScale();
        placed.width = CardWidth(rect);
    }
    if (m_next) {
        const engine::Vector2 at = PlaceFrom(corner, index);
        m_next->setLocalPosition({at.x, at.y, 0});
        m_placedNext = m_next->localPosition();
    }
    if (engine::Label* counter = m_counter.get()) {
        if (counted != m_iShownCount) {
            counter->setText(m_szKindName + " " + std::to_string(counted));
            m_iShownCount = counted;
        }
        // The chip holding the text draws over the cards that joined since.
        engine::Transform* chip = counter->transform()->parent();
        if (chip && chip->parent() == transform() && chip->GetSiblingIndex() != transform()->childCount() - 1)
            chip->SetAsLastSibling();
    }
    // Moving the chip reorders the children: the next frame places them again.
    m_bPlaced = true;
}

}  // namespace Moonfield
