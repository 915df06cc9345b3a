/*
 * Builds the board's button row and the play menu in code, with no scene file behind them. Each
 * component is added to an inactive holder, given its widgets and click bindings, and activated
 * last, so that its Start finds everything in place. From then on the components drive the widgets
 * themselves, through the handles filled in here.
 */
#include "screens/game/shell/ShellScreens.h"

#include <iterator>
#include <string>
#include <string_view>

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/defines/Defines.h"
#include "online/crosspromo/CrossPromotionScreen.h"
#include "online/crosspromo/UIButtonOtherGame.h"
#include "online/mail/MailScreens.h"
#include "online/remote/RemoteContentSettings.h"
#include "online/social/UIButtonLeaderboard.h"
#include "online/social/UIButtonShare.h"
#include "screens/game/scene/ScreenParts.h"
#include "screens/game/shell/UIBoardButtons.h"
#include "screens/game/shell/UIInGame.h"
#include "screens/game/shell/UIPlayMenuLinks.h"
#include "services/OnlineSettings.h"

namespace Moonfield {

namespace {

using engine::SceneAction;
using engine::Vector2;
using namespace ScreenParts;

namespace Layout {
// The board's buttons in a row between the computer's captured piles and the floor, from the left: auto,
// hints, the speeds (the options' opener takes the row's last place).
constexpr Vector2 BUTTON{96, 44};
constexpr float ROW_Y = 250;
constexpr float FIRST_X = -270;
// Place n is centred at -270 + 108 * n, so places 0 to 4 run from -270 to 162 and place 5 would be
// at 270, mirroring the first. Buttons 96 wide leave gaps of 12.
constexpr float STEP_X = 108;
constexpr engine::Color OFF_COLOR{0.2f, 0.24f, 0.22f, 0.85f};
constexpr engine::Color ON_COLOR{0.95f, 0.7f, 0.15f, 1};
// The play menu over the whole screen.
constexpr engine::Color MENU_BACK{0.08f, 0.22f, 0.14f, 0.96f};
constexpr Vector2 TITLE{600, 120};
constexpr float TITLE_Y = 300;
constexpr int TITLE_FONT = 84;
constexpr Vector2 LINE{300, 56};
constexpr float CAPTION_X = -120;
// Captions are centred left of the middle and values right of it; the two of a line share LEVEL_Y
// or MONEY_Y and so stand side by side.
constexpr float VALUE_X = 110;
constexpr float LEVEL_Y = 80;
constexpr float MONEY_Y = 10;
constexpr int LINE_FONT = 34;
constexpr Vector2 PLAY{320, 110};
constexpr float PLAY_Y = -200;
// The row of the online screens under Play, from the left.
constexpr Vector2 LINK{104, 64};
// Play reaches down to -200 - 55 = -255 and the links start at -330 + 32 = -298, which leaves 43
// between them.
constexpr float LINKS_Y = -330;
// Links are 104 wide, so this step leaves gaps of 10.
constexpr float LINK_STEP_X = 114;
constexpr engine::Color LINK_COLOR{0.2f, 0.3f, 0.25f, 1};
constexpr const char* MAIL_CAPTION = "우편";
constexpr const char* COUPON_CAPTION = "쿠폰";
constexpr const char* RECORD_CAPTION = "기록";
constexpr const char* BOARDS_CAPTION = "순위";
constexpr const char* SHARE_CAPTION = "공유";
constexpr const char* OPTIONS_CAPTION = "옵션";
constexpr const char* SHARE_LOG = "PlayMenu";
constexpr const char* TITLE_TEXT = "고스톱";
constexpr const char* LEVEL_CAPTION = "LEVEL";
constexpr const char* MONEY_CAPTION = "보유 금액";
// The play speeds the player chooses among, with their captions.
struct Speed {
    SPEED speed;
    const char* caption;
};
// Each entry becomes one button, in this order from place 2 on. A fourth would land on place 5,
// which the options' opener takes.
constexpr Speed SPEEDS[] = {
    {SPEED::SPEED_NORMAL, "x1"}, {SPEED::SPEED_FAST, "x2"}, {SPEED::SPEED_FAST_2, "x3"}};
}  // namespace Layout

// A toggle-looking board button: its "on" look is a lit child over the dark face.
template <class B>
B* BoardButton(engine::Entity* parent, const std::string& name, int place, const std::string& caption,
               void (B::*onClick)()) {
    // Built inactive and woken once its handles are set.
    engine::Entity* holder =
        Centred(name, parent, Layout::BUTTON,
                {Layout::FIRST_X + Layout::STEP_X * static_cast<float>(place), Layout::ROW_Y});
    holder->SetActive(false);
    auto* button = holder->AddComponent<B>();
    Panel("Face", holder, Layout::BUTTON, {0, 0}, Layout::OFF_COLOR);
    // The component shows or hides this child later to follow its value; the dark face below it
    // stays as it is.
    engine::Entity* on = Panel("On", holder, Layout::BUTTON, {0, 0}, Layout::ON_COLOR);
    // The button is fully transparent and placed last, so it lies over both faces and its caption
    // can be read whichever of them shows.
    MakeButton("Button", holder, Layout::BUTTON, {0, 0}, {0, 0, 0, 0}, caption,
               SceneAction<>::Member(button, onClick));
    // The lit child's field is m_objOn in UIButtonPlaySpeed and m_objActive in the other two; the
    // test picks the one that B has at compile time.
    if constexpr (requires { button->m_objOn; })
        button->m_objOn = on;
    else
        button->m_objActive = on;
    // Still inactive, so that the caller can set more fields before Start reads them, as it must
    // for a speed button.
    return button;
}

// The play menu's row of online screens; the buttons whose component answers the touch get an empty action.
void PlaceLinks(engine::Entity* menu) {
    engine::Entity* row = engine::RectTransform::CreateEntity("Links", menu);
    row->SetActive(false);
    auto* links = row->AddComponent<UIPlayMenuLinks>();
    using Click = void (UIPlayMenuLinks::*)();
    // A null onClick marks a link whose touch is answered by a component added in the loop below.
    struct Link {
        const char* name;
        const char* caption;
        Click onClick;
    };
    const Link LINKS[] = {{"ButtonMail", Layout::MAIL_CAPTION, &UIPlayMenuLinks::OnClickMail},
                          {"ButtonCoupon", Layout::COUPON_CAPTION, &UIPlayMenuLinks::OnClickCoupon},
                          {"ButtonRecord", Layout::RECORD_CAPTION, &UIPlayMenuLinks::OnClickRecord},
                          {"ButtonBoards", Layout::BOARDS_CAPTION, nullptr},
                          {"ButtonShareGame", Layout::SHARE_CAPTION, nullptr},
                          {"ButtonOptions", Layout::OPTIONS_CAPTION, &UIPlayMenuLinks::OnClickOptions}};
    // Centres the row whatever its length: six links give -114 * 5 / 2 = -285, so the centres run
    // from -285 to 285. Adding an entry shifts the others.
    const float firstX = -Layout::LINK_STEP_X * static_cast<float>(std::size(LINKS) - 1) / 2;
    float x = firstX;
    for (const Link& link : LINKS) {
        engine::Button* button =
            MakeButton(link.name, row, Layout::LINK, {x, Layout::LINKS_Y}, Layout::LINK_COLOR, link.caption,
                       link.onClick ? SceneAction<>::Member(links, link.onClick) : SceneAction<>());
        x += Layout::LINK_STEP_X;
        engine::Entity* made = button->entity();
        // These comparisons go by the text of the name, so renaming an entry in LINKS without
        // changing its test here leaves the button without its component.
        if (std::string_view(link.name) == "ButtonMail") Zendra::MailScreens::PlaceIndicator(made);
        // Every board of the game, after a sign-in where the player has none.
        if (std::string_view(link.name) == "ButtonBoards") made->AddComponent<Zendra::UIButtonLeaderboard>();
        if (std::string_view(link.name) == "ButtonShareGame") {
            auto* share = made->AddComponent<Zendra::UIButtonShare>();
            // The store link is read from the online settings while the menu is being placed, so
            // the settings must hold it by then.
            share->Initialize(Defines::Text::SHARE_GAME_MESSAGE, Defines::Text::SHARE_GAME_SUBJECT,
                              Defines::Text::SHARE_GAME_TITLE,
                              services::OnlineSettings::Get().links.storeUrl);
            share->m_szLogValue = Layout::SHARE_LOG;
        }
    }
    // Switches on the row alone; it still sits under the menu's holder, which PlacePlayMenu
    // activates last.
    row->SetActive(true);
}

}  // namespace

// Fills places 0 to 4 of the row and activates each button itself, since BoardButton returns them
// inactive.
void ShellScreens::PlaceBoardButtons(engine::Entity* canvas) {
    engine::Entity* holder = engine::RectTransform::CreateEntity("BoardButtons", canvas);
    BoardButton<UIButtonAuto>(holder, "ButtonAuto", 0, "AUTO", &UIButtonAuto::OnClickAuto)
        ->entity()
        ->SetActive(true);
    BoardButton<UIButtonCombiProp>(holder, "ButtonCombiProp", 1, "힌트", &UIButtonCombiProp::OnClickShowCombi)
        ->entity()
        ->SetActive(true);
    // Auto and hints hold places 0 and 1, so x1, x2 and x3 come to places 2, 3 and 4, at X -54, 54
    // and 162.
    int place = 2;
    for (const Layout::Speed& speed : Layout::SPEEDS) {
        auto* button = BoardButton<UIButtonPlaySpeed>(holder, std::string("ButtonSpeed_") + speed.caption,
                                                      place++, speed.caption, &UIButtonPlaySpeed::OnClick);
        // Must come before the activation: Start compares this field with the current speed, and
        // with the default left in, all three buttons would answer to SPEED_FAST.
        button->m_eSpeed = speed.speed;
        button->entity()->SetActive(true);
    }
}

// The holder carries UIInGame and the menu is a child of it, so hiding the menu leaves the
// component's own entity active. The canvas must not be null here; GameScreens::Place checks that
// first.
UIInGame* ShellScreens::PlacePlayMenu(engine::Entity* canvas) {
    // Stretched: the menu's back covers the whole screen.
    engine::Entity* holder = Stretched("UIInGame", canvas);
    holder->SetActive(false);
    auto* shell = holder->AddComponent<UIInGame>();
    // No blocker is asked for, because the Back image below fills the screen instead.
    engine::Entity* menu = ScreenRoot("PlayMenu", holder, PLAY_MENU_SORT_ORDER, false);
    Stretched("Back", menu)->AddComponent<engine::Image>()->setColor(Layout::MENU_BACK);
    engine::Label* title = Text("Title", menu, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT, WHITE,
                                Layout::TITLE_TEXT);
    Text("LevelCaption", menu, Layout::LINE, {Layout::CAPTION_X, Layout::LEVEL_Y}, Layout::LINE_FONT, WHITE,
         Layout::LEVEL_CAPTION);
    Text("MoneyCaption", menu, Layout::LINE, {Layout::CAPTION_X, Layout::MONEY_Y}, Layout::LINE_FONT, WHITE,
         Layout::MONEY_CAPTION);
    UIHndInGame& handles = shell->m_uiHandle;
    handles.m_objPlayMenu = menu;
    // Null when the canvas has no scaler; MatchCanvasScaler then does nothing.
    handles.m_canvasScaler = canvas->GetComponent<engine::CanvasScaler>();
    // The two value labels start empty and are filled once the player's data has loaded.
    handles.m_txtLevel =
        Text("Level", menu, Layout::LINE, {Layout::VALUE_X, Layout::LEVEL_Y}, Layout::LINE_FONT, WHITE);
    handles.m_txtMoney =
        Text("Money", menu, Layout::LINE, {Layout::VALUE_X, Layout::MONEY_Y}, Layout::LINE_FONT, WHITE);
    handles.m_aniTitle = title->entity()->AddComponent<engine::Animator>();
    // The title stands still until ShowServices enables the animator, which it does when the
    // services report success.
    handles.m_aniTitle->setEnabled(false);
    MakeButton("ButtonPlay", menu, Layout::PLAY, {0, Layout::PLAY_Y}, ACCENT, PLAY_CAPTION,
               SceneAction<>::Member(shell, &UIInGame::OnClickPlay));
    PlaceLinks(menu);
    // The operator's banner of another game, in the menu's free top corner (on the board it would cover
    // the top bar); drawn with the menu, under the popups opened over it.
    if (!Zendra::RemoteContentSettings::Get().crossPromotionUrl.empty())
        if (auto* canvas =
                Zendra::CrossPromotionScreen::PlaceBanner(menu)->entity()->GetComponent<engine::Canvas>())
            canvas->setSortingOrder(PLAY_MENU_SORT_ORDER + 1);
    // Only now may UIInGame start, since its Start subscribes handlers that use the handles set
    // above.
    holder->SetActive(true);
    return shell;
}

}  // namespace Moonfield
