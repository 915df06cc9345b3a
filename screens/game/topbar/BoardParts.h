/*
 * Creates interface entities in code, layer on layer: CreateEntity makes a bare rectangle, Centred
 * gives it a size and a position, and Box and Text add an image or a label to that and hand back
 * the new component. The helpers hold no state, and the parent passed in decides where the result
 * hangs. Callers reach the entity itself through the component's entity().
 */
#pragma once
// The few shapes the top bar, the markers and the announcements are built from, in canvas units: a rectangle
// stretched over its parent, one centred at a point, a text, a filled box.
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Moonfield::BoardParts {

inline engine::RectTransform* RectOf(engine::Entity* entity) {
    // The cast is unchecked, so pass only entities whose transform is a RectTransform.
    return static_cast<engine::RectTransform*>(entity->transform());
}

inline engine::Entity* Stretched(const std::string& name, engine::Entity* parent) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    RectOf(made)->setAnchorMin({0, 0});
    RectOf(made)->setAnchorMax({1, 1});
    RectOf(made)->setSizeDelta({0, 0});
    return made;
}

inline engine::Entity* Centred(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                               engine::Vector2 at) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    // No anchors are set here, so the position counts from whatever anchors CreateEntity gives.
    RectOf(made)->setSizeDelta(size);
    RectOf(made)->setAnchoredPosition(at);
    return made;
}

inline engine::Image* Box(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                          engine::Vector2 at, engine::Color color) {
    auto* image = Centred(name, parent, size, at)->AddComponent<engine::Image>();
    image->setColor(color);
    // A decoration must not catch touches meant for a button.
    image->setRaycastTarget(false);
    return image;
}

inline engine::Label* Text(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                           engine::Vector2 at, int font, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = Centred(name, parent, size, at)->AddComponent<engine::Label>();
    label->setFontSize(font);
    label->setColor(color);
    label->setAlignment(alignment);
    label->setRaycastTarget(false);
    return label;
}

}  // namespace Moonfield::BoardParts
