#pragma once
// Lays one captured group's cards out on the board: small cards in capture order, each a step aside from
// the one before, a new row once a row is full, and the next card's anchor at the place after the last,
// so an arriving card flies to where it will lie. Cards arrive at any rectangle size (a hand's, the
// floor's); each is shown at the group's card width by its scale. A counter, when set, shows the kind's
// name with the group's cards (for junk, the junk they are worth).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class Card;

class CapturedGroupLayout : public engine::Component {
public:
    // Scene data: the width and height a card shows at, the step between cards of a row and between
    // rows, the cards of a row (at least 1), and the anchor the group's next card flies to.
    void SetLayout(engine::Vector2 cardSize, engine::Vector2 step, int iColumns, engine::Transform* next);
    // `bJunkValue`: the counter adds up the cards' junk values instead of counting the cards.
    void SetCounter(engine::Label* counter, std::string szKindName, bool bJunkValue);

    // The centre of the card at `iIndex`, in the group's own space (its rectangle's upper-left corner
    // is where the first card's corner lies).
    engine::Vector2 PlaceOf(int iIndex) const;

    // Places the cards now.
    void Apply();

protected:
    // After the frame's flights, so a card that just landed lies in its place in the frame it lands; a frame
    // that changed nothing the last pass placed leaves the cards as they lie.
    void LateUpdate() override {
        if (!IsPlaced()) Apply();
    }

private:
    // The upper-left corner of the group's rectangle, and the centre of a card's place from it.
    engine::Vector2 Corner() const;
    engine::Vector2 PlaceFrom(engine::Vector2 corner, int iIndex) const;
    // Whether the children, the corner and every card lie as the last pass left them.
    bool IsPlaced() const;

    // One child as the last pass left it: shown or not, and for a card its place, scale and width.
    struct Placed {
        engine::Transform* child = nullptr;
        bool shown = false;
        bool card = false;
        engine::Vector3 position;
        engine::Vector3 scale;
        float width = 0;
    };

    engine::Vector2 m_cardSize{60, 93};
    engine::Vector2 m_step{12, 24};
    int m_iColumns = 1;
    engine::Ref<engine::Transform> m_next;
    engine::Ref<engine::Label> m_counter;
    std::string m_szKindName;
    bool m_bJunkValue = false;
    // The count the counter shows, so its text is made again only when the count changes.
    int m_iShownCount = -1;
    // The card of each child, by the child's place, as the last pass found it.
    std::vector<engine::Ref<Card>> m_childCards;
    // What the last pass placed; empty of meaning until `m_bPlaced`.
    bool m_bPlaced = false;
    engine::Vector2 m_placedCorner;
    engine::Vector3 m_placedNext;
    std::vector<Placed> m_placed;
};

}  // namespace Moonfield
