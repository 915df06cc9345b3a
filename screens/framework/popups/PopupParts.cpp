/*
 * Builds popup entities bottom up: Stretched and Centred make the rectangles, Text and MakeButton
 * put labels and images on Centred ones, and PopupRoot joins a stretched blocker with a centred
 * panel. Each helper parents what it makes, and the caller fills in the rest.
 */
#include "screens/framework/popups/PopupParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Zendra::PopupParts {

using engine::Entity;
using engine::Vector2;

engine::RectTransform* RectOf(Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

Entity* Stretched(const char* name, Entity* parent) {
    Entity* made = engine::RectTransform::CreateEntity(name, parent);
    // Anchors on the parent's opposite corners with a size delta of zero give exactly the parent's
    // size, and keep it when the parent is resized.
    RectOf(made)->setAnchorMin({0, 0});
    RectOf(made)->setAnchorMax({1, 1});
    RectOf(made)->setSizeDelta({0, 0});
    return made;
}

Entity* Centred(const char* name, Entity* parent, Vector2 size, Vector2 at) {
    Entity* made = engine::RectTransform::CreateEntity(name, parent);
    RectOf(made)->setSizeDelta(size);
    RectOf(made)->setAnchoredPosition(at);
    return made;
}

engine::Label* Text(const char* name, Entity* parent, Vector2 size, Vector2 at, int fontSize,
                    engine::Color color, engine::TextAnchor alignment) {
    auto* label = Centred(name, parent, size, at)->AddComponent<engine::Label>();
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(alignment);
    // A label lying over a button would otherwise take the pointer in its place.
    label->setRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(const char* name, Entity* parent, Vector2 size, Vector2 at, engine::Color color,
                           const std::string& caption, int fontSize) {
    Entity* made = Centred(name, parent, size, at);
    made->AddComponent<engine::Image>()->setColor(color);
    auto* button = made->AddComponent<engine::Button>();
    // Must stay the first child made here, since CaptionOf looks there; it is as large as the
    // button, so the caption is aligned within the whole face.
    Text("Caption", made, size, {0, 0}, fontSize, CAPTION_COLOR)->setText(caption);
    return button;
}

engine::Label* CaptionOf(engine::Button* button) {
    // Only for buttons whose first child holds the label; a button without children breaks
    // front().
    return button->entity()->children().front()->GetComponent<engine::Label>();
}

Entity* PopupRoot(const char* name, Entity* parent, int sortOrder, Vector2 panelSize, Entity** panel) {
    Entity* root = Stretched(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Lets the nested canvas use its own sorting order instead of its parent's.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(sortOrder);
    root->AddComponent<engine::Image>()->setColor(BLOCKER);
    *panel = Centred("Panel", root, panelSize, {0, 0});
    (*panel)->AddComponent<engine::Image>()->setColor(PANEL_COLOR);
    return root;
}

}  // namespace Zendra::PopupParts
