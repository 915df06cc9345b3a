/*
 * Builds the framework's popups and top layer in code and wires their fields and button actions.
 * Each popup starts from the same root, with a canvas, a blocker image and a centred panel that
 * takes the texts and buttons. The ok and yes/no popups are placed directly and returned with
 * their listeners attached. The single popup is a template instead, so RegisterTemplates must run
 * before anything instantiates the name that PlaceTopLayer gives its layer.
 */
#include "screens/framework/popups/FrameworkPopups.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/framework/focus/UIFocusWindow.h"
#include "screens/framework/popups/GlobalTopUI.h"
#include "screens/framework/popups/PopupParts.h"
#include "screens/framework/popups/UIPopupOk.h"
#include "screens/framework/popups/UIPopupSingle.h"
#include "screens/framework/popups/UIPopupYesNo.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

// The popups in canvas units, centred on their parent.
namespace Layout {
constexpr Color BLOCKER{0, 0, 0, 0.6f};
// Positions are offsets from the panel's centre, so its height of 340 reaches from -170 to 170.
// The title takes 98 to 154, the message -45 to 85 and the buttons -154 to -78; a change to one
// size or position must keep these apart.
constexpr Vector2 PANEL{560, 340};
constexpr Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr Vector2 TITLE{520, 56};
constexpr float TITLE_Y = 126;
constexpr int TITLE_FONT = 30;
constexpr Vector2 MESSAGE{520, 130};
constexpr float MESSAGE_Y = 20;
constexpr int MESSAGE_FONT = 26;
constexpr Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
// Placed 130 either side of the centre, two buttons of this width span -240 to -20 and 20 to 240,
// which leaves a gap of 40 and stays within the panel's half width of 280.
constexpr Vector2 BUTTON{220, 76};
constexpr float BUTTON_Y = -116;
// The question's two buttons sit this far either side of the centre; the notice's one in the middle.
constexpr float BUTTON_X = 130;
constexpr int BUTTON_FONT = 28;
constexpr Color YES_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr Color NO_COLOR{0.35f, 0.35f, 0.38f, 1};
constexpr Color OK_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr Color CAPTION_COLOR{1, 1, 1, 1};
constexpr Vector2 INDICATOR{96, 96};
constexpr Color INDICATOR_COLOR{1, 1, 1, 0.8f};
// Captions; they go through the text table, and a caption without an entry shows as written.
constexpr const char* OK_CAPTION = "OK";
constexpr const char* YES_CAPTION = "예";
constexpr const char* NO_CAPTION = "아니오";
}  // namespace Layout

using PopupParts::Centred;
using PopupParts::RectOf;
using PopupParts::Stretched;

engine::Label* Text(const char* name, Entity* parent, Vector2 size, float y, int font, Color color) {
    return PopupParts::Text(name, parent, size, {0, y}, font, color);
}

engine::Button* MakeButton(const char* name, Entity* panel, float x, Color color, const char* caption) {
    return PopupParts::MakeButton(name, panel, Layout::BUTTON, {x, Layout::BUTTON_Y}, color, caption,
                                  Layout::BUTTON_FONT);
}

// The popup's root on a canvas of its own over the board, a blocker over the whole parent, its panel.
Entity* PopupRoot(const char* name, Entity* parent, Entity** panel) {
    // The caller gets two entities: the root, which carries the popup's components, and through
    // `panel` the box for its contents.
    Entity* root = Stretched(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The override lets the popup sort by its own order instead of with the canvas it is placed
    // under.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(FrameworkPopups::POPUP_SORT_ORDER);
    root->AddComponent<engine::Image>()->setColor(Layout::BLOCKER);
    *panel = Centred("Panel", root, Layout::PANEL, {0, 0});
    (*panel)->AddComponent<engine::Image>()->setColor(Layout::PANEL_COLOR);
    return root;
}

// Serves popup types that hold both labels directly; BuildSingle sets its labels itself because
// UIPopupSingle keeps them inside m_uiPopup.
template <class P>
void Texts(P* popup, Entity* panel) {
    popup->m_txtTitle =
        Text("Title", panel, Layout::TITLE, Layout::TITLE_Y, Layout::TITLE_FONT, Layout::TEXT_COLOR);
    popup->m_txtMessage =
        Text("Message", panel, Layout::MESSAGE, Layout::MESSAGE_Y, Layout::MESSAGE_FONT, Layout::TEXT_COLOR);
    popup->m_txtMessage->setWrap(true);
}

Entity* BuildSingle(Entity* parent) {
    Entity* panel = nullptr;
    Entity* root = PopupRoot("UIPopupSingle", parent, &panel);
    root->AddComponent<UIFocusWindow>();
    auto* popup = root->AddComponent<UIPopupSingle>();
    popup->m_uiPopup.m_txtTitle =
        Text("Title", panel, Layout::TITLE, Layout::TITLE_Y, Layout::TITLE_FONT, Layout::TEXT_COLOR);
    popup->m_uiPopup.m_txtMessage =
        Text("Message", panel, Layout::MESSAGE, Layout::MESSAGE_Y, Layout::MESSAGE_FONT, Layout::TEXT_COLOR);
    // Built with an empty caption and no listener; the popup is handed the button and its label
    // instead.
    engine::Button* button = MakeButton("ButtonOk", panel, 0, Layout::OK_COLOR, "");
    popup->m_uiButton.m_btnOK = button;
    // The label is taken from the button's first child, so this line depends on how
    // PopupParts::MakeButton arranges its children and breaks if the label is no longer first.
    popup->m_uiButton.m_txtButton = button->entity()->children().front()->GetComponent<engine::Label>();
    return root;
}

}  // namespace

UIPopupOk* FrameworkPopups::PlaceOk(Entity* parent) {
    Entity* panel = nullptr;
    Entity* root = PopupRoot("UIPopupOk", parent, &panel);
    auto* popup = root->AddComponent<UIPopupOk>();
    Texts(popup, panel);
    // Close is a member of UIPopupBase, so the popup is cast to that type to pair with the member
    // pointer.
    MakeButton("ButtonOk", panel, 0, Layout::OK_COLOR, Layout::OK_CAPTION)
        ->onClick()
        .AddPlacedListener(
            engine::SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close));
    // The escape key is bound to the same Close as the button, so both ways out behave alike.
    root->AddComponent<UIFocusObject>()->onEscapeKey().AddPlacedListener(
        engine::SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close));
    return popup;
}

UIPopupYesNo* FrameworkPopups::PlaceYesNo(Entity* parent) {
    Entity* panel = nullptr;
    Entity* root = PopupRoot("UIPopupYesNo", parent, &panel);
    auto* popup = root->AddComponent<UIPopupYesNo>();
    Texts(popup, panel);
    MakeButton("ButtonYes", panel, -Layout::BUTTON_X, Layout::YES_COLOR, Layout::YES_CAPTION)
        ->onClick()
        .AddPlacedListener(engine::SceneAction<>::Member(popup, &UIPopupYesNo::OnClickYes));
    MakeButton("ButtonNo", panel, Layout::BUTTON_X, Layout::NO_COLOR, Layout::NO_CAPTION)
        ->onClick()
        .AddPlacedListener(engine::SceneAction<>::Member(popup, &UIPopupYesNo::OnClickNo));
    // Escape counts as a No: it runs OnClickNo, so a dismissed question still gets an answer.
    root->AddComponent<UIFocusObject>()->onEscapeKey().AddPlacedListener(
        engine::SceneAction<>::Member(popup, &UIPopupYesNo::OnClickNo));
    return popup;
}

void FrameworkPopups::RegisterTemplates(engine::Engine& engine) {
    // Hands over the builder function rather than a built entity.
    engine.RegisterTemplate(SINGLE_TEMPLATE, BuildSingle);
}

// The root is created without a parent and has its own canvas, sorted by TOP_LAYER_SORT_ORDER.
GlobalTopUI* FrameworkPopups::PlaceTopLayer() {
    Entity* root = engine::RectTransform::CreateEntity("GlobalTopUI");
    root->AddComponent<engine::Canvas>()->setSortingOrder(TOP_LAYER_SORT_ORDER);
    Entity* panel = Stretched("Panel", root);
    panel->AddComponent<engine::CanvasGroup>();
    Entity* indicator = Centred("Indicator", panel, Layout::INDICATOR, {0, 0});
    indicator->AddComponent<engine::Image>()->setColor(Layout::INDICATOR_COLOR);
    // The indicator starts hidden; the layer reaches it through objIndicator below.
    indicator->SetActive(false);
    auto* layer = root->AddComponent<GlobalTopUI>();
    // These fields are filled after the component is added, so GlobalTopUI cannot count on them in
    // its constructor.
    layer->transformParentPanel = panel->transform();
    layer->templateOkPopup = SINGLE_TEMPLATE;
    layer->objIndicator = indicator;
    return layer;
}

}  // namespace Zendra
