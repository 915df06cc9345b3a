/*
 * Builds the entities of the promotion popup and of the banner button in code and hands them to
 * the components that run them. Place creates the popup hidden, then adds CrossPromotion and fills
 * its fields; PlaceBanner does the same for UIButtonOtherGame and ends with an Initialize call.
 * Both put the component on a holder that stays active and hide a child instead, so the component
 * keeps running while nothing is visible.
 */
#include "online/crosspromo/CrossPromotionScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "online/crosspromo/CrossPromotion.h"
#include "online/crosspromo/UIButtonOtherGame.h"
#include "screens/framework/popups/PopupParts.h"

namespace Zendra {

namespace {

using engine::Entity;
using engine::SceneAction;
using engine::Vector2;
using namespace PopupParts;

namespace Layout {
// Positions count from the panel's centre with y upwards, so the panel spans -450 to 450. From the
// top, the header takes 428 to 372, the picture 350 to -210, the name -223 to -287 and the buttons
// -332 to -408; a change to one height or position has to keep these apart.
constexpr Vector2 PANEL{620, 900};
constexpr Vector2 HEADER{580, 56};
constexpr float HEADER_Y = 400;
constexpr int HEADER_FONT = 26;
constexpr Vector2 PICTURE{560, 560};
constexpr float PICTURE_Y = 70;
constexpr Vector2 NAME{580, 64};
constexpr float NAME_Y = -255;
constexpr int NAME_FONT = 34;
constexpr Vector2 BUTTON{240, 76};
// Used with both signs: at a width of 240 the buttons span -260 to -20 and 20 to 260, leaving a
// gap of 40.
constexpr float BUTTON_X = 140;
constexpr float BUTTON_Y = -370;
constexpr int BUTTON_FONT = 28;
constexpr Vector2 BANNER{300, 100};
constexpr Vector2 BANNER_MARGIN{16, 16};
// Captions; they go through the text table, and a caption without an entry shows as written.
constexpr const char* HEADER_TEXT = "이런 게임은 어떠세요?";
constexpr const char* LINK = "받으러 가기";
constexpr const char* CLOSE = "닫기";
}  // namespace Layout

}  // namespace

CrossPromotion* CrossPromotionScreen::Place(Entity* parent) {
    Entity* holder = Stretched("CrossPromotion", parent);
    Entity* panel = nullptr;
    Entity* popup = PopupRoot("CrossPromotionPopup", holder, POPUP_SORT_ORDER, Layout::PANEL, &panel);
    Text("Header", panel, Layout::HEADER, {0, Layout::HEADER_Y}, Layout::HEADER_FONT)
        ->setText(Layout::HEADER_TEXT);
    auto* picture =
        Centred("Picture", panel, Layout::PICTURE, {0, Layout::PICTURE_Y})->AddComponent<engine::Image>();
    picture->setRaycastTarget(false);
    // Stays off until OnImageLoaded has a sprite for it.
    picture->setEnabled(false);
    engine::Label* name = Text("Name", panel, Layout::NAME, {0, Layout::NAME_Y}, Layout::NAME_FONT);
    engine::Button* link =
        MakeButton("ButtonCrossLink", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::BUTTON_Y},
                   ACCENT_COLOR, Layout::LINK, Layout::BUTTON_FONT);
    engine::Button* close =
        MakeButton("ButtonClose", panel, Layout::BUTTON, {Layout::BUTTON_X, Layout::BUTTON_Y}, QUIET_COLOR,
                   Layout::CLOSE, Layout::BUTTON_FONT);
    // Hidden here because the manager cannot do it: m_objPopup is still unset while AddComponent
    // runs.
    popup->SetActive(false);

    auto* promotion = holder->AddComponent<CrossPromotion>();
    promotion->m_objPopup = popup;
    promotion->m_txtCrossGame = name;
    promotion->ImgCrossGame = picture;
    promotion->m_btnCrossLink = link;
    // Has to be set before the manager's Start, which leads to the draw against it.
    promotion->ShowRate = SHOW_RATE;
    close->onClick().AddPlacedListener(SceneAction<>::Member(promotion, &CrossPromotion::OnClickClose));
    return promotion;
}

UIButtonOtherGame* CrossPromotionScreen::PlaceBanner(Entity* parent) {
    Entity* holder = engine::RectTransform::CreateEntity("UIButtonOtherGame", parent);
    engine::RectTransform* rect = RectOf(holder);
    // Both anchors and the pivot sit in the upper-left corner, and y grows upwards, hence the
    // negative margin: the banner covers 16 to 316 across and 16 to 116 down from that corner.
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({0, 1});
    rect->setPivot({0, 1});
    rect->setSizeDelta(Layout::BANNER);
    rect->setAnchoredPosition({Layout::BANNER_MARGIN.x, -Layout::BANNER_MARGIN.y});
    auto* canvas = holder->AddComponent<engine::Canvas>();
    // Gives the banner an order of its own instead of the parent's; at 90 it lies under the
    // popup's 106.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(BANNER_SORT_ORDER);
    Entity* button = Stretched("Button", holder);
    auto* image = button->AddComponent<engine::Image>();
    auto* click = button->AddComponent<engine::Button>();
    button->SetActive(false);

    // Enabled as it is added, before its fields are set: it looks again once they are.
    auto* banner = holder->AddComponent<UIButtonOtherGame>();
    banner->m_objButton = button;
    banner->m_imgCrossGame = image;
    banner->m_btnCrossLink = click;
    banner->Initialize();
    return banner;
}

}  // namespace Zendra
