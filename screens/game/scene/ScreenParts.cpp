/*
 * Builds interface entities in layers: a bare rectangle first, then an image or label on it, then
 * a button made of a panel, a click listener and a caption. A screen root starts from a stretched
 * rectangle instead and gets its own canvas.
 */
#include "screens/game/scene/ScreenParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Moonfield::ScreenParts {

namespace {
// Captions sit a little under a button's height.
constexpr float CAPTION_SHARE = 0.4f;
}  // namespace

// The cast is unchecked, so pass only entities whose transform is a RectTransform.
engine::RectTransform* RectOf(engine::Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

engine::Entity* Stretched(const std::string& name, engine::Entity* parent) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    // With the anchors on opposite corners of the parent, the size delta is added to the parent's
    // size: zero keeps both equal, also after a resize.
    RectOf(made)->setAnchorMin({0, 0});
    RectOf(made)->setAnchorMax({1, 1});
    RectOf(made)->setSizeDelta({0, 0});
    return made;
}

engine::Entity* Centred(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                        engine::Vector2 at) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    // The anchors stay as created; the centring relies on their default being the parent's middle.
    RectOf(made)->setSizeDelta(size);
    RectOf(made)->setAnchoredPosition(at);
    return made;
}

engine::Entity* Panel(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                      engine::Vector2 at, engine::Color color) {
    engine::Entity* made = Centred(name, parent, size, at);
    made->AddComponent<engine::Image>()->setColor(color);
    return made;
}

engine::Label* Text(const std::string& name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                    int fontSize, engine::Color color, const std::string& text) {
    auto* label = Centred(name, parent, size, at)->AddComponent<engine::Label>();
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    label->setText(text);
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                           engine::Vector2 at, engine::Color color, const std::string& caption,
                           engine::SceneAction<> onClick) {
    engine::Entity* made = Panel(name, parent, size, at, color);
    auto* button = made->AddComponent<engine::Button>();
    button->onClick().AddPlacedListener(std::move(onClick));
    // A button 44 high gets font size 17: 44 * 0.4 is 17.6, cut to an int.
    Text("Caption", made, size, {0, 0}, static_cast<int>(size.y * CAPTION_SHARE), WHITE, caption);
    return button;
}

engine::Entity* ScreenRoot(const std::string& name, engine::Entity* parent, int sortOrder, bool bBlock) {
    engine::Entity* root = Stretched(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Without the override the sorting order set next would have no effect on a nested canvas.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(sortOrder);
    // Without bBlock the root has no image, so the caller adds any backdrop, as the play menu
    // does.
    if (bBlock) root->AddComponent<engine::Image>()->setColor(BLOCKER);
    return root;
}

}  // namespace Moonfield::ScreenParts
