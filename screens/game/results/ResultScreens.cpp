/*
 * Builds the win celebrations, the win and lose popups and the picture view under the game scene's
 * canvas, and binds their buttons to the components that answer them. Each popup is made by one
 * shared template and then given its own marks and buttons, while its holder is still inactive.
 * Holders end active so that their components can listen for a settled hand; the roots below them,
 * which carry everything visible, end hidden. Both popups share a single picture view, so it is
 * made before either of them.
 */
#include "screens/game/results/ResultScreens.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/defines/Defines.h"
#include "online/screenshot/UIScreenShot.h"
#include "online/social/UIButtonShare.h"
#include "screens/game/results/UIResult.h"
#include "screens/game/results/UIWinEffect.h"
#include "screens/game/scene/RewardedButton.h"
#include "screens/game/scene/ScreenParts.h"
#include "services/OnlineSettings.h"

namespace Moonfield {

namespace {

using engine::SceneAction;
using engine::Vector2;
using namespace ScreenParts;

namespace Layout {
constexpr Vector2 PANEL{580, 560};
constexpr Vector2 LINE{520, 60};
constexpr float TITLE_Y = 210;
constexpr float SCORE_Y = 120;
constexpr float BET_Y = 50;
constexpr float MONEY_Y = -20;
constexpr float MARKS_Y = -90;
constexpr float MARK_X = 130;
constexpr Vector2 MARK{220, 44};
constexpr float BUTTONS_Y = -200;
// With a width of 220, buttons centred at -140 and 140 leave a gap of 60 between them. The left
// place holds the advert button, or the lotto button of a lose popup; the right one holds OK.
constexpr float BUTTON_X = 140;
constexpr Vector2 BUTTON{220, 80};
constexpr Vector2 SHARE{120, 48};
constexpr Vector2 SHARE_AT{210, 230};
constexpr Vector2 SCREEN_SHOT_AT{-210, 230};
// The screenshot's view: the picture at a share of the screen over its buttons.
constexpr Vector2 PICTURE{432, 768};
constexpr float PICTURE_Y = 90;
// Larger than the picture by 16 each way, which leaves a border of 8 on every side as both share
// one centre.
constexpr Vector2 PICTURE_FRAME{448, 784};
constexpr float VIEW_BUTTONS_Y = -420;
// Three buttons 200 wide at -230, 0 and 230 leave gaps of 30.
constexpr float VIEW_BUTTON_X = 230;
constexpr Vector2 VIEW_BUTTON{200, 80};
constexpr const char* SCREEN_SHOT_CAPTION = "사진";
constexpr const char* SAVE_CAPTION = "저장";
constexpr const char* CANCEL_CAPTION = "닫기";
constexpr const char* SHARE_LOG = "WinResult";
constexpr int TITLE_FONT = 48;
constexpr int LINE_FONT = 34;
constexpr int MARK_FONT = 24;
constexpr engine::Color WIN_COLOR{0.8f, 0.15f, 0.1f, 1};
constexpr engine::Color LOSE_COLOR{0.15f, 0.25f, 0.6f, 1};
constexpr engine::Color MARK_COLOR{0.95f, 0.7f, 0.15f, 1};
constexpr engine::Color AD_COLOR{0.2f, 0.55f, 0.25f, 1};
constexpr const char* WIN_TITLE = "승리";
constexpr const char* LOSE_TITLE = "패배";
constexpr const char* BEST_SCORE = "최고 점수";
constexpr const char* ENEMY_BROKE = "상대 파산";
constexpr const char* AD_WIN = "2배 받기";
constexpr const char* AD_RECOVER = "손실 복구";
constexpr const char* LOTTO = "복권";
// The rewards' names in analytics.
constexpr const char* AD_WIN_LOG = "WinPrize";
constexpr const char* AD_RECOVER_LOG = "RestoreLoss";
constexpr const char* SHARE_CAPTION = "공유";
// The celebrations: the least total score, seconds shown, the caption.
struct Celebration {
    int score;
    float seconds;
    const char* caption;
};
// UIWinEffect picks the highest threshold reached, so the order here does not matter. A total of
// 60 reaches 10 and 50 and plays the second entry for 2 seconds; a total of 9 reaches none and the
// popup opens without a celebration.
constexpr Celebration CELEBRATIONS[] = {{10, 1.5f, "승리!"}, {50, 2.0f, "대승!"}, {100, 2.5f, "대박!"}};
constexpr Vector2 CELEBRATION_TEXT{680, 160};
constexpr int CELEBRATION_FONT = 96;
constexpr int CELEBRATION_MONEY_FONT = 48;
constexpr float CELEBRATION_MONEY_Y = -120;
}  // namespace Layout

// The popup's component on an active holder, its root hidden, its panel and the three texts.
template <class P>
P* ResultPopup(engine::Entity* canvas, const std::string& name, const char* title, engine::Color titleColor,
               engine::Entity** panel) {
    // Stretched: the root's blocker covers the whole screen.
    engine::Entity* holder = Stretched(name, canvas);
    // Left inactive on return: the caller adds the remaining parts and then activates the holder,
    // so the component does not go live with references still unset.
    holder->SetActive(false);
    auto* popup = holder->AddComponent<P>();
    engine::Entity* root = ScreenRoot("Root", holder, ResultScreens::RESULT_SORT_ORDER, true);
    *panel = Panel("Panel", root, Layout::PANEL, {0, 0}, PANEL);
    Text("Title", *panel, Layout::LINE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT, titleColor, title);
    popup->m_txtScore =
        Text("Score", *panel, Layout::LINE, {0, Layout::SCORE_Y}, Layout::LINE_FONT, DARK_TEXT);
    popup->m_txtBetMoney =
        Text("BetMoney", *panel, Layout::LINE, {0, Layout::BET_Y}, Layout::LINE_FONT, DARK_TEXT);
    popup->m_txtMoney =
        Text("Money", *panel, Layout::LINE, {0, Layout::MONEY_Y}, Layout::LINE_FONT, titleColor);
    popup->m_objRoot = root;
    popup->m_bPauseOnOpen = false;
    // Bound through the base class, but OnClickOk is virtual, so a press on the win popup reaches
    // the UIResultWin override, which also clears the opponent's mark.
    MakeButton("ButtonOk", *panel, Layout::BUTTON, {Layout::BUTTON_X, Layout::BUTTONS_Y}, ACCENT,
               ResultScreens::OK_CAPTION,
               SceneAction<>::Member(static_cast<UIResult*>(popup), &UIResult::OnClickOk));
    // Hides the popup without switching off the component, which sits on the holder above.
    root->SetActive(false);
    return popup;
}

// Makes a captioned badge, hidden at first; the popup's handlers decide for each hand whether it
// shows. The caption's label has the badge's own size, so the two cover the same area.
engine::Entity* Mark(engine::Entity* panel, const char* name, float x, const char* caption) {
    engine::Entity* mark = Panel(name, panel, Layout::MARK, {x, Layout::MARKS_Y}, Layout::MARK_COLOR);
    Text("Caption", mark, Layout::MARK, {0, 0}, Layout::MARK_FONT, DARK_TEXT, caption);
    mark->SetActive(false);
    return mark;
}

// Gives each celebration its own root under one shared holder, so that UIWinEffect can show one
// without touching the others. The thresholds and times are copied from the layout table into the
// component's entries.
UIWinEffect* PlaceCelebration(engine::Entity* canvas) {
    engine::Entity* holder = Stretched("UIWinEffect", canvas);
    holder->SetActive(false);
    auto* effect = holder->AddComponent<UIWinEffect>();
    for (const Layout::Celebration& celebration : Layout::CELEBRATIONS) {
        // The threshold is part of the name, which keeps the roots apart: Celebration_10,
        // Celebration_50 and Celebration_100.
        engine::Entity* root = ScreenRoot(std::string("Celebration_") + std::to_string(celebration.score),
                                          holder, ResultScreens::CELEBRATION_SORT_ORDER, true);
        Text("Caption", root, Layout::CELEBRATION_TEXT, {0, 0}, Layout::CELEBRATION_FONT, Layout::MARK_COLOR,
             celebration.caption);
        UIWinEffect::EffectInfo info;
        info.m_iActiveScore = celebration.score;
        info.m_fPlayTime = celebration.seconds;
        info.m_objEffect = root;
        info.m_txtMoney = Text("Money", root, Layout::CELEBRATION_TEXT, {0, Layout::CELEBRATION_MONEY_Y},
                               Layout::CELEBRATION_MONEY_FONT, WHITE);
        // Stays hidden until PlayEffect shows it.
        root->SetActive(false);
        // The entry is copied into the list, so its fields must be complete by now.
        effect->m_lstEffectInfos.push_back(info);
    }
    // Activated after the list is filled, so the component has its entries by the time it can hear
    // of a win.
    holder->SetActive(true);
    return effect;
}

// The view of the player's picture over the results, hidden until a picture is taken.
Zendra::UIScreenShot* PlaceScreenShotView(engine::Entity* canvas) {
    // Unlike the popups' holders, this one is active from the start, and just the root below it is
    // hidden. The handle therefore has to be filled in completely here, before the component
    // starts and binds the buttons.
    engine::Entity* holder = Stretched("UIScreenShot", canvas);
    auto* shot = holder->AddComponent<Zendra::UIScreenShot>();
    engine::Entity* root = ScreenRoot("View", holder, ResultScreens::SCREEN_SHOT_SORT_ORDER, true);
    Zendra::UIHndScreenShot& view = shot->m_uiHandle;
    view.m_objScreenShot = root;
    view.m_transBG = RectOf(root);
    view.m_imgFrame = Panel("Frame", root, Layout::PICTURE_FRAME, {0, Layout::PICTURE_Y}, PANEL)
                          ->GetComponent<engine::Image>();
    view.m_imgScreenShot =
        Panel("Picture", root, Layout::PICTURE, {0, Layout::PICTURE_Y}, WHITE)->GetComponent<engine::Image>();
    // The view's component binds its buttons when it starts.
    view.m_btnSave =
        MakeButton("ButtonSave", root, Layout::VIEW_BUTTON, {-Layout::VIEW_BUTTON_X, Layout::VIEW_BUTTONS_Y},
                   Layout::AD_COLOR, Layout::SAVE_CAPTION, SceneAction<>());
    view.m_btnShare = MakeButton("ButtonShareImage", root, Layout::VIEW_BUTTON, {0, Layout::VIEW_BUTTONS_Y},
                                 ACCENT, Layout::SHARE_CAPTION, SceneAction<>());
    view.m_btnCancel =
        MakeButton("ButtonCancel", root, Layout::VIEW_BUTTON, {Layout::VIEW_BUTTON_X, Layout::VIEW_BUTTONS_Y},
                   MUTED, Layout::CANCEL_CAPTION, SceneAction<>());
    // Hidden last; the component on the holder stays active and can still answer the picture
    // buttons.
    root->SetActive(false);
    return shot;
}

// The result panel's button that takes the player's picture; it is left out of the picture.
void ScreenShotButton(engine::Entity* panel, Zendra::UIScreenShot* shot) {
    engine::Entity* button = MakeButton("ButtonScreenShot", panel, Layout::SHARE, Layout::SCREEN_SHOT_AT,
                                        MUTED, Layout::SCREEN_SHOT_CAPTION,
                                        SceneAction<>::Member(shot, &Zendra::UIScreenShot::OpenScreenShot))
                                 ->entity();
    // Called once for each popup, so the shared view's hide list ends up with both picture
    // buttons, whichever result is on screen.
    shot->m_uiHandle.m_arrHideObjects.push_back(button);
}

}  // namespace

// Builds back to front in use: the celebration that precedes the win popup, the picture view both
// popups need, then the popups. The returned pointers refer to components owned by their entities,
// not by the caller.
ResultScreens::Placed ResultScreens::Place(engine::Entity* canvas) {
    Placed placed{};
    placed.celebration = PlaceCelebration(canvas);
    Zendra::UIScreenShot* shot = PlaceScreenShotView(canvas);

    // Filled by ResultPopup and reused for the second popup, so everything meant for the win panel
    // must be added before the lose popup is made.
    engine::Entity* panel = nullptr;
    UIResultWin* win =
        ResultPopup<UIResultWin>(canvas, "UIResultWin", Layout::WIN_TITLE, Layout::WIN_COLOR, &panel);
    win->m_objBestScore = Mark(panel, "BestScore", -Layout::MARK_X, Layout::BEST_SCORE);
    win->m_objEnemyBankruptcy = Mark(panel, "EnemyBankruptcy", Layout::MARK_X, Layout::ENEMY_BROKE);
    // Made without an action of its own; RewardedButton supplies the rewarded and unavailable
    // outcomes.
    engine::Button* adWin =
        MakeButton("ButtonAd", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::BUTTONS_Y},
                   Layout::AD_COLOR, Layout::AD_WIN, SceneAction<>());
    // The action stands for a watched advert, hence the fixed true. It captures the popup as a
    // plain pointer, which relies on the popup living as long as its button; the button is part of
    // the popup's own entity tree.
    RewardedButton(adWin, SceneAction<>([win] { win->OnWatchAd(true); }),
                   SceneAction<>::Member(static_cast<UIResult*>(win), &UIResult::OnAdUnavailable),
                   Layout::AD_WIN_LOG);
    win->m_objAdButton = adWin->entity();
    engine::Button* share = MakeButton("ButtonShare", panel, Layout::SHARE, Layout::SHARE_AT, MUTED,
                                       Layout::SHARE_CAPTION, SceneAction<>());
    win->m_share = share->entity()->AddComponent<Zendra::UIButtonShare>();
    // Sets what stays the same for every win. The message with the score and money is handed over
    // by OnPlayerWin through m_szShareText.
    win->m_share->Initialize("", Defines::Text::SHARE_WIN_RESULT_SUBJECT,
                             Defines::Text::SHARE_WIN_RESULT_TITLE,
                             services::OnlineSettings::Get().links.storeUrl);
    win->m_share->m_szLogValue = Layout::SHARE_LOG;
    win->m_btnShare = share->entity();
    ScreenShotButton(panel, shot);
    // OnPlayerWin shows it again for a big win.
    win->m_btnShare->SetActive(false);
    // Everything the win popup refers to is set by now, so its component may start listening.
    win->entity()->SetActive(true);
    placed.win = win;

    UIResultLose* lose =
        ResultPopup<UIResultLose>(canvas, "UIResultLose", Layout::LOSE_TITLE, Layout::LOSE_COLOR, &panel);
    // Shares its place with the lotto button below. SetMode shows exactly one of the two on each
    // loss, so they do not cover each other once the popup is seen.
    engine::Button* recover =
        MakeButton("ButtonRecover", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::BUTTONS_Y},
                   Layout::AD_COLOR, Layout::AD_RECOVER, SceneAction<>());
    // Works like the win popup's advert, but leads to the request that restores the loss.
    RewardedButton(recover, SceneAction<>([lose] { lose->OnWatchAdRestore(true); }),
                   SceneAction<>::Member(static_cast<UIResult*>(lose), &UIResult::OnAdUnavailable),
                   Layout::AD_RECOVER_LOG);
    lose->m_objRecoverButton = recover->entity();
    // Nothing in the game answers the lotto button.
    lose->m_objLottoButton =
        MakeButton("ButtonLotto", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::BUTTONS_Y}, MUTED,
                   Layout::LOTTO, SceneAction<>())
            ->entity();
    ScreenShotButton(panel, shot);
    // Activated after both alternative buttons are assigned, since SetMode switches them through
    // these references.
    lose->entity()->SetActive(true);
    placed.lose = lose;
    return placed;
}

}  // namespace Moonfield
