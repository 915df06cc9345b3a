/*
 * Builds the coupon popup from code: a stretched holder, a root with its own canvas inside it, and
 * a panel with the title, input field, message and two buttons. The popup component sits on the
 * holder and receives its parts and message texts after they are built, and the root is switched
 * off last so that the popup starts closed.
 */
#include "online/coupon/CouponScreen.h"

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"
#include "online/coupon/UICouponBox.h"
#include "screens/framework/popups/PopupParts.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

namespace Layout {
constexpr Color BLOCKER{0, 0, 0, 0.6f};
// The panel spans 290 to each side of its middle and 210 above and below; the offsets below have
// to keep the parts inside that.
constexpr Vector2 PANEL{580, 420};
constexpr Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
constexpr Color HINT_COLOR{0.55f, 0.55f, 0.55f, 1};
constexpr Vector2 TITLE{540, 56};
constexpr float TITLE_Y = 150;
constexpr int TITLE_FONT = 30;
constexpr Vector2 FIELD{480, 64};
constexpr float FIELD_Y = 60;
constexpr Color FIELD_COLOR{1, 1, 1, 1};
constexpr int FIELD_FONT = 26;
constexpr Vector2 MESSAGE{540, 60};
constexpr float MESSAGE_Y = -30;
constexpr int MESSAGE_FONT = 22;
constexpr Vector2 BUTTON{220, 76};
constexpr float BUTTON_Y = -140;
// Used with both signs: buttons 220 wide placed at -130 and 130 leave a gap of 40 between them,
// and their outer edges at 240 stay within the panel's 290.
constexpr float BUTTON_X = 130;
constexpr Color INPUT_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr Color CLOSE_COLOR{0.35f, 0.35f, 0.38f, 1};
constexpr int BUTTON_FONT = 28;
constexpr Color CAPTION_COLOR{1, 1, 1, 1};
constexpr const char* TITLE_CAPTION = "쿠폰";
constexpr const char* PLACEHOLDER = "쿠폰 번호";
constexpr const char* INPUT_CAPTION = "입력";
constexpr const char* CLOSE_CAPTION = "닫기";
constexpr const char* DEFAULT_MESSAGE = "쿠폰 번호를 입력해 주세요";
constexpr const char* ERROR_CLOUD = "데이터를 불러오는 중입니다. 잠시 후 다시 시도해 주세요";
constexpr const char* ERROR_NOT_EXIST = "존재하지 않는 쿠폰입니다";
constexpr const char* ERROR_EXPIRED = "기간이 지난 쿠폰입니다";
constexpr const char* ERROR_REWARDED = "이미 사용한 쿠폰입니다";
}  // namespace Layout

using PopupParts::Centred;
using PopupParts::RectOf;
using PopupParts::Stretched;

// Fixes x at 0, so these labels differ only in their vertical offset.
engine::Label* Text(const char* name, Entity* parent, Vector2 size, float y, int font, Color color) {
    return PopupParts::Text(name, parent, size, {0, y}, font, color);
}

engine::Button* MakeButton(const char* name, Entity* panel, float x, Color color, const char* caption) {
    return PopupParts::MakeButton(name, panel, Layout::BUTTON, {x, Layout::BUTTON_Y}, color, caption,
                                  Layout::BUTTON_FONT);
}

}  // namespace

UICouponBox* CouponScreen::PlaceCouponBox(Entity* parent) {
    // Holder and root are separate so that the root can be switched off while the entity carrying
    // the popup component stays active.
    Entity* holder = Stretched("UICouponBox", parent);
    Entity* root = Stretched("Root", holder);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The sorting order set next is meant to hold for this canvas itself, apart from the canvas
    // above it.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(POPUP_SORT_ORDER);
    root->AddComponent<engine::Image>()->setColor(Layout::BLOCKER);
    Entity* panel = Centred("Panel", root, Layout::PANEL, {0, 0});
    panel->AddComponent<engine::Image>()->setColor(Layout::PANEL_COLOR);
    Text("Title", panel, Layout::TITLE, Layout::TITLE_Y, Layout::TITLE_FONT, Layout::TEXT_COLOR)
        ->setText(Layout::TITLE_CAPTION);

    Entity* fieldEntity = Centred("InputCoupon", panel, Layout::FIELD, {0, Layout::FIELD_Y});
    fieldEntity->AddComponent<engine::Image>()->setColor(Layout::FIELD_COLOR);
    auto* field = fieldEntity->AddComponent<engine::InputField>();
    field->setCharacterLimit(CODE_CHARACTER_LIMIT);
    // The typed text and the hint have the same size and position, so one takes the other's place.
    field->setTextComponent(
        Text("Text", fieldEntity, Layout::FIELD, 0, Layout::FIELD_FONT, Layout::TEXT_COLOR));
    engine::Label* hint =
        Text("Placeholder", fieldEntity, Layout::FIELD, 0, Layout::FIELD_FONT, Layout::HINT_COLOR);
    hint->setText(Layout::PLACEHOLDER);
    // The field takes the hint's entity here, whereas the text component above is passed as a
    // label.
    field->setPlaceholder(hint->entity());

    engine::Label* message =
        Text("Message", panel, Layout::MESSAGE, Layout::MESSAGE_Y, Layout::MESSAGE_FONT, Layout::TEXT_COLOR);
    // The messages differ in length and share this one label, so longer ones need to run over
    // several lines.
    message->setWrap(true);
    engine::Button* input =
        MakeButton("ButtonInput", panel, -Layout::BUTTON_X, Layout::INPUT_COLOR, Layout::INPUT_CAPTION);
    engine::Button* close =
        MakeButton("ButtonClose", panel, Layout::BUTTON_X, Layout::CLOSE_COLOR, Layout::CLOSE_CAPTION);

    auto* popup = holder->AddComponent<UICouponBox>();
    // The close button is not handed over; it is wired directly to Close below.
    popup->m_objRoot = root;
    popup->m_inputCoupon = field;
    popup->m_btnInput = input;
    popup->m_txtMessage = message;
    // All five arguments are plain strings, so the compiler cannot catch a swap: the default text
    // comes first, then the cloud, not-exist, expired and rewarded errors.
    popup->Initialize(Layout::DEFAULT_MESSAGE, Layout::ERROR_CLOUD, Layout::ERROR_NOT_EXIST,
                      Layout::ERROR_EXPIRED, Layout::ERROR_REWARDED);
    // The cast makes the object's type match the base class that the Close member is named from.
    close->onClick().AddPlacedListener(
        engine::SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close));
    root->SetActive(false);
    return popup;
}

}  // namespace Zendra
