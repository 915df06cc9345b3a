/*
 * Makes the pieces that the game's popups are assembled from. Holder sets up the frame of a popup:
 * an outer entity, a hidden root with its own sorted canvas and blocker, and a panel inside. Box
 * is the base for panels, buttons and card slots, and Text supplies the labels, button captions
 * included. The callers own the wiring: nothing here adds a click listener.
 */
#include "screens/game/popups/PopupLayout.h"

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/game/scene/ScreenParts.h"

namespace Moonfield::PopupLayout {

using ScreenParts::Centred;
using ScreenParts::Stretched;

engine::Entity* Holder(const std::string& name, engine::Entity* parent, engine::Entity** root,
                       engine::Entity** panel, engine::Vector2 size) {
    // Both root and panel are written without a test, so callers must pass two valid pointers.
    engine::Entity* holder = Stretched(name, parent);
    *root = Stretched("Root", holder);
    // The root has a canvas of its own so that the whole popup is sorted at POPUP_SORT_ORDER,
    // whatever order its parent has.
    auto* canvas = (*root)->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(POPUP_SORT_ORDER);
    (*root)->AddComponent<engine::Image>()->setColor(BLOCKER);
    *panel = Box("Panel", *root, size, {0, 0}, PANEL_COLOR);
    (*root)->SetActive(false);
    return holder;
}

engine::Entity* Box(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                    engine::Color color) {
    engine::Entity* made = Centred(name, parent, size, at);
    made->AddComponent<engine::Image>()->setColor(color);
    return made;
}

engine::Label* Text(const char* name, engine::Entity* parent, engine::Vector2 size, float y, int font,
                    engine::Color color, const std::string& text) {
    auto* label = Centred(name, parent, size, {0, y})->AddComponent<engine::Label>();
    label->setFontSize(font);
    label->setColor(color);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    // Labels let touches through; otherwise a caption, which is as large as its button, would take
    // the clicks meant for the button.
    label->setRaycastTarget(false);
    label->setWrap(true);
    label->setText(text);
    return label;
}

engine::Button* MakeButton(const char* name, engine::Entity* parent, engine::Vector2 at, engine::Color color,
                           const std::string& caption) {
    engine::Entity* made = Box(name, parent, BUTTON, at, color);
    auto* button = made->AddComponent<engine::Button>();
    Text("Caption", made, BUTTON, 0, BUTTON_FONT, CAPTION_COLOR, caption);
    return button;
}

std::vector<CardSelection> CardSlots(engine::Entity* parent, int count, float y) {
    std::vector<CardSelection> slots;
    const float step = CARD.x + CARD_GAP;
    // Centres the row on x = 0. Cards 90 wide with a gap of 10 give a step of 100, so three slots
    // stand at -100, 0 and 100, and four at -150, -50, 50 and 150. A count of 0 returns an empty
    // list.
    const float left = -step * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        engine::Entity* made =
            Box("Card", parent, CARD, {left + step * static_cast<float>(i), y}, {1, 1, 1, 1});
        CardSelection slot;
        // Box has already added the image, so it is fetched here and not added a second time. The
        // slots are returned from left to right.
        slot.m_imgCard = made->GetComponent<engine::Image>();
        slot.m_btnCard = made->AddComponent<engine::Button>();
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace Moonfield::PopupLayout
