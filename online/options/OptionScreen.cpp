/*
 * Builds the options popup and its opener button in code, from the constants in Layout. Place
 * makes the root and panel, adds UIOptionBase, then lays out the rows and stores the switches, the
 * language label and the contents' rectangle in the popup's fields, while the buttons' clicks are
 * bound to its methods. PlaceOpener makes a separate corner button that reaches the popup through
 * the static RequestOpen, so it needs no pointer to it. State is not kept here: what the switches
 * show is up to UIOptionBase.
 */
#include "online/options/OptionScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "online/options/UIOptionBase.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/framework/popups/PopupParts.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::SceneAction;
using engine::Vector2;
using namespace PopupParts;

namespace Layout {
// Positions are measured from the parent's centre with y upwards. The 600 high contents reach from
// 300 to -300, between the title's lower edge at 328 and the close button's upper edge at -312.
constexpr Vector2 PANEL{600, 820};
constexpr Vector2 TITLE{560, 64};
constexpr float TITLE_Y = 360;
constexpr int TITLE_FONT = 34;
constexpr const char* TITLE_TEXT = "설정";
// The rows, top down, in the contents' frame.
constexpr Vector2 CONTENTS{560, 600};
constexpr float CONTENTS_Y = 0;
// Row centres run from 240 for row 0 down to 240 - 5 * 96 = -240 for row 5, whose 70 high buttons
// end at -275. A further row would be centred at -336, outside the contents' edge at -300.
constexpr float FIRST_ROW_Y = 240;
constexpr float ROW_STEP = 96;
// A label spans -270 to -10 and a switch 60 to 260, so the two share a row within the contents'
// half width of 280.
constexpr Vector2 ROW_LABEL{260, 64};
constexpr float ROW_LABEL_X = -140;
constexpr int ROW_FONT = 28;
constexpr Vector2 SWITCH{200, 64};
constexpr float SWITCH_X = 160;
constexpr Color SWITCH_ON{0.2f, 0.62f, 0.32f, 1};
constexpr Color SWITCH_OFF{0.55f, 0.55f, 0.58f, 1};
constexpr Vector2 PAIR_BUTTON{250, 70};
// Two 250 wide buttons centred at -135 and 135 leave a gap of 20 between them and reach 260 to
// either side.
constexpr float PAIR_X = 135;
constexpr int BUTTON_FONT = 28;
constexpr Vector2 CLOSE{220, 76};
constexpr float CLOSE_Y = -350;
constexpr Vector2 OPENER{96, 64};
constexpr Vector2 OPENER_MARGIN{16, 16};
// Lower than the popup's SORT_ORDER of 110, so that the open popup covers the opener.
constexpr int OPENER_SORT_ORDER = 90;
// Captions; they go through the text table, and a caption without an entry shows as written.
constexpr const char* SOUND = "효과음";
constexpr const char* MUSIC = "배경음";
constexpr const char* POWER_SAVING = "절전 모드";
constexpr const char* LANGUAGE = "언어";
constexpr const char* ON = "켜짐";
constexpr const char* OFF = "꺼짐";
constexpr const char* SAVE = "백업";
constexpr const char* LOAD = "복원";
constexpr const char* COUPON = "쿠폰";
constexpr const char* RECORD = "기록";
constexpr const char* CLOSE_TEXT = "닫기";
constexpr const char* OPENER_TEXT = "설정";
}  // namespace Layout

// Rows count from 0 at the top and y falls as the row grows: row 2 lies at 240 - 2 * 96 = 48.
float RowY(int row) {
    return Layout::FIRST_ROW_Y - Layout::ROW_STEP * static_cast<float>(row);
}

void RowLabel(Entity* contents, const char* name, int row, const char* text) {
    Text(name, contents, Layout::ROW_LABEL, {Layout::ROW_LABEL_X, RowY(row)}, Layout::ROW_FONT)
        ->setText(text);
}

// A switch of the row: one button whose "On" and "Off" children show its state.
ObjectToggle Switch(Entity* contents, const char* name, int row, UIOptionBase* popup,
                    void (UIOptionBase::*onClick)()) {
    Entity* made = Centred(name, contents, Layout::SWITCH, {Layout::SWITCH_X, RowY(row)});
    // Fully transparent: it is there to give the button an area to click, while the two children
    // do the drawing.
    made->AddComponent<engine::Image>()->setColor({0, 0, 0, 0});
    made->AddComponent<engine::Button>()->onClick().AddPlacedListener(SceneAction<>::Member(popup, onClick));
    ObjectToggle toggle;
    // Both states are built, one over the other, and handed to the toggle; UIOptionBase later
    // picks the one to show with SetToggle.
    for (const bool on : {true, false}) {
        Entity* state = Stretched(on ? "On" : "Off", made);
        auto* image = state->AddComponent<engine::Image>();
        image->setColor(on ? Layout::SWITCH_ON : Layout::SWITCH_OFF);
        // The state pictures take no clicks themselves, so the click lands on the button's own
        // image whichever state is shown.
        image->setRaycastTarget(false);
        Text("Caption", state, Layout::SWITCH, {0, 0}, Layout::ROW_FONT, CAPTION_COLOR)
            ->setText(on ? Layout::ON : Layout::OFF);
        (on ? toggle.m_objOn : toggle.m_objOff) = state;
    }
    return toggle;
}

// Two of these share a row, so the caller gives x: -PAIR_X for the left one and PAIR_X for the
// right one.
engine::Button* RowButton(Entity* contents, const char* name, int row, float x, Color color,
                          const char* caption, UIOptionBase* popup, void (UIOptionBase::*onClick)()) {
    engine::Button* button =
        MakeButton(name, contents, Layout::PAIR_BUTTON, {x, RowY(row)}, color, caption, Layout::BUTTON_FONT);
    button->onClick().AddPlacedListener(SceneAction<>::Member(popup, onClick));
    return button;
}

}  // namespace

UIOptionBase* OptionScreen::Place(Entity* parent) {
    Entity* panel = nullptr;
    Entity* root = PopupRoot("UIOptionBase", parent, SORT_ORDER, Layout::PANEL, &panel);
    // Added before the rows, since their listeners are bound to this pointer. The fields filled
    // below must be in place before the popup's Start, which sets the switches and the language
    // name.
    auto* popup = root->AddComponent<UIOptionBase>();
    Text("Title", panel, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT)
        ->setText(Layout::TITLE_TEXT);

    Entity* contents = Centred("Contents", panel, Layout::CONTENTS, {0, Layout::CONTENTS_Y});
    popup->m_rtContents = RectOf(contents);
    using Click = void (UIOptionBase::*)();
    RowLabel(contents, "SoundLabel", 0, Layout::SOUND);
    // OnClickSound has a form without arguments and one taking a bool; the cast picks the first,
    // which flips the current setting.
    popup->m_togSound =
        Switch(contents, "SwitchSound", 0, popup, static_cast<Click>(&UIOptionBase::OnClickSound));
    RowLabel(contents, "MusicLabel", 1, Layout::MUSIC);
    popup->m_togMusic =
        Switch(contents, "SwitchMusic", 1, popup, static_cast<Click>(&UIOptionBase::OnClickMusic));
    RowLabel(contents, "FrameLabel", 2, Layout::POWER_SAVING);
    popup->m_togFrame =
        Switch(contents, "SwitchFrame", 2, popup, static_cast<Click>(&UIOptionBase::OnClickFrameRate));
    RowLabel(contents, "LanguageLabel", 3, Layout::LANGUAGE);
    // The caption starts empty because UIOptionBase writes the current language's name into it
    // through m_txtLanguage.
    engine::Button* language = MakeButton("ButtonLanguage", contents, Layout::SWITCH,
                                          {Layout::SWITCH_X, RowY(3)}, QUIET_COLOR, "", Layout::ROW_FONT);
    language->onClick().AddPlacedListener(SceneAction<>::Member(popup, &UIOptionBase::OnClickLanguage));
    popup->m_txtLanguage = CaptionOf(language);
    RowButton(contents, "ButtonSave", 4, -Layout::PAIR_X, ACCENT_COLOR, Layout::SAVE, popup,
              &UIOptionBase::OnClickSave);
    RowButton(contents, "ButtonLoad", 4, Layout::PAIR_X, ACCENT_COLOR, Layout::LOAD, popup,
              &UIOptionBase::OnClickLoad);
    RowButton(contents, "ButtonCoupon", 5, -Layout::PAIR_X, QUIET_COLOR, Layout::COUPON, popup,
              &UIOptionBase::OnClickCoupon);
    RowButton(contents, "ButtonRecord", 5, Layout::PAIR_X, QUIET_COLOR, Layout::RECORD, popup,
              &UIOptionBase::OnClickRecord);

    // One action serves both the close button and the escape key, so the two ways out behave
    // alike.
    const auto close = SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close);
    MakeButton("ButtonClose", panel, Layout::CLOSE, {0, Layout::CLOSE_Y}, QUIET_COLOR, Layout::CLOSE_TEXT,
               Layout::BUTTON_FONT)
        ->onClick()
        .AddPlacedListener(close);
    root->AddComponent<UIFocusObject>()->onEscapeKey().AddPlacedListener(close);
    return popup;
}

engine::Button* OptionScreen::PlaceOpener(Entity* parent) {
    Entity* made = engine::RectTransform::CreateEntity("ButtonOptions", parent);
    engine::RectTransform* rect = RectOf(made);
    // Anchors and pivot all sit in the parent's upper-right corner, so the negative margins move
    // the button's own corner 16 left and 16 down from there, whatever the parent's size.
    rect->setAnchorMin({1, 1});
    rect->setAnchorMax({1, 1});
    rect->setPivot({1, 1});
    rect->setSizeDelta(Layout::OPENER);
    rect->setAnchoredPosition({-Layout::OPENER_MARGIN.x, -Layout::OPENER_MARGIN.y});
    auto* canvas = made->AddComponent<engine::Canvas>();
    // Gives the opener its own place in the drawing order instead of its parent's.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(Layout::OPENER_SORT_ORDER);
    made->AddComponent<engine::Image>()->setColor(QUIET_COLOR);
    auto* button = made->AddComponent<engine::Button>();
    Text("Caption", made, Layout::OPENER, {0, 0}, Layout::BUTTON_FONT, CAPTION_COLOR)
        ->setText(Layout::OPENER_TEXT);
    button->onClick().AddPlacedListener([] { UIOptionBase::RequestOpen(EventEx::On<>()); });
    return button;
}

}  // namespace Zendra
