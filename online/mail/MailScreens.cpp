/*
 * Builds the mail screens in code: small helpers assemble entities from the sizes in Layout, and
 * the public methods return the finished popup or badge with its component wired to the parts.
 * Rows are not built with the popup. BuildItem is registered under ITEM_TEMPLATE and the popup
 * keeps only that name, so RegisterTemplates has to run before the first row is made.
 */
#include "online/mail/MailScreens.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Slider.h"
#include "online/mail/UIMailBoxItem.h"
#include "online/mail/UIMailIndicator.h"
#include "online/mail/UIMailPopup.h"
#include "screens/framework/popups/PopupParts.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

namespace Layout {
constexpr Color BLOCKER{0, 0, 0, 0.6f};
// The panel reaches from -500 to 500 vertically: the title takes 408 to 472, the list -360 to 400
// and the close button -468 to -392. Nothing moves them apart, so a changed height or offset must
// be checked against its neighbours.
constexpr Vector2 PANEL{640, 1000};
constexpr Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
constexpr Vector2 TITLE{600, 64};
constexpr float TITLE_Y = 440;
constexpr int TITLE_FONT = 34;
// With rows 150 high and 10 apart, n rows need 160n - 10: four take 630 and fit into 760, five
// take 790 and do not.
constexpr Vector2 LIST{600, 760};
constexpr float LIST_Y = 20;
constexpr Vector2 ROW{600, 150};
constexpr float ROW_SPACING = 10;
constexpr Color ROW_COLOR{1, 1, 1, 1};
// Inside a row, from its centre.
constexpr Vector2 ROW_TITLE{420, 40};
// The text column is 420 wide around x = -80, so it spans -290 to 130 and leaves 10 before the
// receive button, which begins at 210 - 70 = 140.
constexpr Vector2 ROW_TITLE_AT{-80, 45};
constexpr int ROW_TITLE_FONT = 26;
constexpr Vector2 ROW_BODY{420, 36};
constexpr Vector2 ROW_BODY_AT{-80, 5};
constexpr int ROW_BODY_FONT = 20;
constexpr Vector2 ROW_SEND{420, 28};
constexpr Vector2 ROW_SEND_AT{-80, -30};
constexpr int ROW_SMALL_FONT = 16;
constexpr Vector2 ROW_EXPIRE{420, 28};
constexpr Vector2 ROW_EXPIRE_AT{-80, -58};
constexpr Vector2 ROW_EXPIRE_TEXT{140, 28};
// Measured from the centre of the expiry strip, not of the row: the countdown spans -210 to -70,
// and the bar, 260 wide around 70, spans -60 to 200.
constexpr float ROW_EXPIRE_TEXT_X = -140;
constexpr Vector2 ROW_SLIDER{260, 12};
constexpr float ROW_SLIDER_X = 70;
constexpr Color SLIDER_BACK{0.8f, 0.8f, 0.8f, 1};
constexpr Color SLIDER_FILL{0.86f, 0.27f, 0.2f, 1};
constexpr Vector2 RECV{140, 70};
constexpr float RECV_X = 210;
constexpr Color RECV_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr Vector2 CLOSE{220, 76};
constexpr float CLOSE_Y = -430;
constexpr Color CLOSE_COLOR{0.35f, 0.35f, 0.38f, 1};
constexpr int BUTTON_FONT = 26;
constexpr Color CAPTION_COLOR{1, 1, 1, 1};
constexpr Vector2 BADGE{40, 40};
constexpr Color BADGE_COLOR{0.9f, 0.1f, 0.1f, 1};
constexpr int BADGE_FONT = 22;
constexpr const char* TITLE_CAPTION = "우편함";
constexpr const char* RECV_CAPTION = "받기";
constexpr const char* CLOSE_CAPTION = "닫기";
}  // namespace Layout

using PopupParts::Centred;
using PopupParts::RectOf;
using PopupParts::Stretched;

engine::Label* Text(const char* name, Entity* parent, Vector2 size, Vector2 at, int font, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    return PopupParts::Text(name, parent, size, at, font, color, alignment);
}

engine::Button* MakeButton(const char* name, Entity* parent, Vector2 size, Vector2 at, Color color,
                           const char* caption) {
    return PopupParts::MakeButton(name, parent, size, at, color, caption, Layout::BUTTON_FONT);
}

// Returns a row with its widgets wired but without a mail; UIMailBox::ListMails fills it through
// Initialize. The position {0, 0} is only a start, since the grid of the list places the rows.
Entity* BuildItem(Entity* parent) {
    Entity* row = Centred("UIMailBoxItem", parent, Layout::ROW, {0, 0});
    row->AddComponent<engine::Image>()->setColor(Layout::ROW_COLOR);
    auto* item = row->AddComponent<UIMailBoxItem>();
    item->m_txtTitle = Text("Title", row, Layout::ROW_TITLE, Layout::ROW_TITLE_AT, Layout::ROW_TITLE_FONT,
                            Layout::TEXT_COLOR);
    item->m_txtBody =
        Text("Body", row, Layout::ROW_BODY, Layout::ROW_BODY_AT, Layout::ROW_BODY_FONT, Layout::TEXT_COLOR);
    item->m_txtSendTime = Text("SendTime", row, Layout::ROW_SEND, Layout::ROW_SEND_AT, Layout::ROW_SMALL_FONT,
                               Layout::TEXT_COLOR);
    // Countdown and bar share this parent, so switching this one entity shows or hides both.
    Entity* expire = Centred("ExpireTime", row, Layout::ROW_EXPIRE, Layout::ROW_EXPIRE_AT);
    item->m_objExpireTime = expire;
    item->m_txtExpireTime = Text("Countdown", expire, Layout::ROW_EXPIRE_TEXT, {Layout::ROW_EXPIRE_TEXT_X, 0},
                                 Layout::ROW_SMALL_FONT, Layout::TEXT_COLOR);
    Entity* bar = Centred("Slider", expire, Layout::ROW_SLIDER, {Layout::ROW_SLIDER_X, 0});
    bar->AddComponent<engine::Image>()->setColor(Layout::SLIDER_BACK);
    Entity* fill = Stretched("Fill", bar);
    fill->AddComponent<engine::Image>()->setColor(Layout::SLIDER_FILL);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->setFillRect(RectOf(fill));
    // The bar is for display only, so the player must not be able to drag it.
    slider->setInteractable(false);
    item->m_sliderExpireTime = slider;
    item->m_btnRecv = MakeButton("ButtonRecv", row, Layout::RECV, {Layout::RECV_X, 0}, Layout::RECV_COLOR,
                                 Layout::RECV_CAPTION);
    return row;
}

}  // namespace

void MailScreens::RegisterTemplates(engine::Engine& engine) {
    engine.RegisterTemplate(ITEM_TEMPLATE, BuildItem);
}

// Works on two levels: the holder carries the popup component and stays active, so the popup can
// follow mail lists while closed, and the root below it holds everything visible.
UIMailPopup* MailScreens::PlaceMailBox(Entity* parent) {
    Entity* holder = Stretched("UIMailPopup", parent);
    Entity* root = Stretched("Root", holder);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Makes the popup sort by POPUP_SORT_ORDER rather than by its place under the parent.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(POPUP_SORT_ORDER);
    root->AddComponent<engine::Image>()->setColor(Layout::BLOCKER);
    Entity* panel = Centred("Panel", root, Layout::PANEL, {0, 0});
    panel->AddComponent<engine::Image>()->setColor(Layout::PANEL_COLOR);
    Text("Title", panel, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT, Layout::TEXT_COLOR,
         engine::TextAnchor::MiddleCenter)
        ->setText(Layout::TITLE_CAPTION);
    Entity* list = Centred("Items", panel, Layout::LIST, {0, Layout::LIST_Y});
    auto* grid = list->AddComponent<engine::GridLayout>();
    grid->setCellSize(Layout::ROW);
    grid->setSpacing({0, Layout::ROW_SPACING});
    // A single fixed column turns the grid into a vertical list; with UpperCenter a short list
    // starts at the top and leaves its gap below.
    grid->setConstraint(engine::GridLayout::Constraint::FixedColumnCount);
    grid->setConstraintCount(1);
    grid->setChildAlignment(engine::TextAnchor::UpperCenter);

    // The rows' template and root are set while the holder is inactive, so that the popup wakes with them
    // and makes its row maker from them.
    holder->SetActive(false);
    auto* popup = holder->AddComponent<UIMailPopup>();
    popup->m_objRoot = root;
    popup->m_objItemRoot = list;
    popup->m_templateItem = ITEM_TEMPLATE;
    MakeButton("ButtonClose", panel, Layout::CLOSE, {0, Layout::CLOSE_Y}, Layout::CLOSE_COLOR,
               Layout::CLOSE_CAPTION)
        ->onClick()
        .AddPlacedListener(
            engine::SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close));
    // The root goes off before the holder comes on, so the popup wakes closed.
    root->SetActive(false);
    holder->SetActive(true);
    return popup;
}

UIMailIndicator* MailScreens::PlaceIndicator(Entity* parent) {
    Entity* holder = Stretched("UIMailIndicator", parent);
    Entity* badge = engine::RectTransform::CreateEntity("Badge", holder);
    // Both anchors on one point keep the size fixed: the badge is 40 by 40 however large the
    // parent is.
    RectOf(badge)->setAnchorMin({1, 1});
    RectOf(badge)->setAnchorMax({1, 1});
    RectOf(badge)->setSizeDelta(Layout::BADGE);
    badge->AddComponent<engine::Image>()->setColor(Layout::BADGE_COLOR);
    engine::Label* count = Text("Count", badge, Layout::BADGE, {0, 0}, Layout::BADGE_FONT,
                                Layout::CAPTION_COLOR, engine::TextAnchor::MiddleCenter);
    // Only the badge is switched off. The indicator sits on the holder, which stays active, so it
    // can show the badge later.
    badge->SetActive(false);
    auto* indicator = holder->AddComponent<UIMailIndicator>();
    indicator->m_objIndicator = badge;
    indicator->m_txtIndicatorCount = count;
    return indicator;
}

}  // namespace Zendra
