/*
 * Builds the money popups and the pause popup under one canvas, wiring labels and buttons to their
 * components. Most go through Make, which creates the holder, adds the component and returns the
 * panel for the children; Answer then adds plain buttons. Buttons that offer an ad go through
 * RewardedButton instead. Place shares one panel variable among all the popups, so each popup's
 * children must be added before the next holder is created.
 */
#include "screens/game/money/MoneyPopups.h"

#include "engine/Entity.h"
#include "screens/game/money/UIPopupMoney.h"
#include "screens/game/money/UIPopupPauseGostop.h"
#include "screens/game/popups/PopupLayout.h"
#include "screens/game/scene/RewardedButton.h"

namespace Moonfield::MoneyPopups {

namespace {

namespace L = PopupLayout;

// The listener keeps a handle to the popup and tests it on each click, so a button that outlives
// its popup does nothing.
template <class P, class F>
void Answer(P* popup, const char* name, engine::Entity* parent, engine::Vector2 at, engine::Color color,
            const char* caption, F answer) {
    L::MakeButton(name, parent, at, color, caption)
        ->onClick()
        .AddListener([ref = engine::Ref<P>(popup), answer] {
            if (ref) answer(*ref);
        });
}

// Writes the new panel through `panel`, replacing the previous popup's. The component goes on the
// holder, while m_objRoot names the child that it can show and hide.
template <class P>
P* Make(const char* name, engine::Entity* canvas, engine::Entity** panel) {
    engine::Entity* root = nullptr;
    auto* popup = L::Holder(name, canvas, &root, panel)->template AddComponent<P>();
    popup->m_szName = name;
    popup->m_objRoot = root;
    return popup;
}

}  // namespace

void Place(engine::Entity* canvas) {
    engine::Entity* panel = nullptr;
    const engine::Vector2 left{-L::BUTTON_X, L::BUTTON_Y}, right{L::BUTTON_X, L::BUTTON_Y};

    auto* bankruptcy = Make<UIPopupBankruptcy>("UIPopupBankruptcy", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "파산");
    bankruptcy->m_txtMessage =
        L::Text("Message", panel, L::MESSAGE, L::MESSAGE_Y, L::TEXT_FONT, L::TEXT_COLOR);
    // Two actions are handed over, one for the ad and one for when none is available, where Answer
    // takes a single one.
    ScreenParts::RewardedButton(
        L::MakeButton("ButtonRestore", panel, left, L::YES_COLOR, "전액 복구"),
        engine::SceneAction<>::Member(bankruptcy, &UIPopupBankruptcy::OnWatchAdRestore),
        engine::SceneAction<>::Member(bankruptcy, &UIPopupBankruptcy::OnAdUnavailable), "RestoreBankruptcy");
    Answer(bankruptcy, "ButtonNo", panel, right, L::NO_COLOR, "아니오",
           [](UIPopupBankruptcy& p) { p.OnClickNo(); });

    auto* superBet = Make<UIPopupSuperBet>("UIPopupSuperBet", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "대박판");
    // The popup keeps a list of labels for this text; one is placed here. It sits 50 above the
    // number line, at +40 against -10 from the message height.
    superBet->m_txtSuperBet.push_back(
        L::Text("SuperBet", panel, L::TEXT, L::MESSAGE_Y + 40, L::TITLE_FONT, L::MONEY_COLOR));
    superBet->SuperBetNumberText =
        L::Text("SuperBetNumber", panel, L::TEXT, L::MESSAGE_Y - 10, L::TEXT_FONT, L::TEXT_COLOR);
    superBet->m_txtSuperBetMulti.push_back(
        L::Text("SuperBetMulti", panel, L::TEXT, L::MONEY_Y, L::TITLE_FONT, L::MONEY_COLOR));
    Answer(superBet, "ButtonPass", panel, left, L::NO_COLOR, "그냥 하기",
           [](UIPopupSuperBet& p) { p.OnClickPass(); });
    // A lambda is used because OnWatchAd takes an argument, which the Member form used elsewhere
    // here does not supply.
    ScreenParts::RewardedButton(L::MakeButton("ButtonAd", panel, right, L::YES_COLOR, "10배 받기"),
                                engine::SceneAction<>([superBet] { superBet->OnWatchAd(true); }),
                                engine::SceneAction<>::Member(superBet, &UIPopupSuperBet::OnAdUnavailable),
                                "SuperBet");

    engine::Entity* root = nullptr;
    // Put together without Make, so only m_objRoot is set. It gets a title but no button, so no
    // click wired here closes it.
    engine::Entity* multiHolder = L::Holder("UIPopupMultiSuperBet", canvas, &root, &panel);
    L::Text("Title", panel, L::TEXT, 0, L::TITLE_FONT, L::MONEY_COLOR, "대박판 10배!");
    auto* multi = multiHolder->AddComponent<UIPopupMultiSuperBet>();
    multi->m_objRoot = root;

    auto* levelUp = Make<UIPopupLevelUp>("UIPopupLevelUp", canvas, &panel);
    L::Text("Caption", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "LEVEL UP!");
    levelUp->m_txtLevel = L::Text("Level", panel, L::TEXT, L::MESSAGE_Y + 50, L::TITLE_FONT, L::MONEY_COLOR);
    levelUp->m_txtMessage =
        L::Text("Message", panel, L::TEXT, L::MESSAGE_Y - 10, L::TEXT_FONT, L::TEXT_COLOR);
    levelUp->m_txtMessage2 = L::Text("Message2", panel, L::TEXT, L::MONEY_Y, L::TEXT_FONT, L::TEXT_COLOR);
    // The only button, so it is centred at x 0 instead of using the left or right place.
    Answer(levelUp, "ButtonOk", panel, {0, L::BUTTON_Y}, L::YES_COLOR, "확인",
           [](UIPopupLevelUp& p) { p.OnClickOk(); });

    auto* notEnough = Make<UIPopupNotEnoughMoney>("UIPopupNotEnoughMoney", canvas, &panel);
    notEnough->m_txtTitle = L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR);
    Answer(notEnough, "ButtonClose", panel, {0, L::BUTTON_Y}, L::NO_COLOR, "닫기",
           [](UIPopupNotEnoughMoney& p) { p.Close(); });

    // The framework's pause popup hides itself when it starts.
    engine::Entity* pauseHolder = L::Holder("UIPopupPauseGostop", canvas, &root, &panel);
    // This component is added to the root itself, not to the holder. The root must be active for
    // the component to start, and so to hide itself.
    root->SetActive(true);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "일시 정지");
    auto* pause = root->AddComponent<UIPopupPauseGostop>();
    (void)pauseHolder;
    // Resuming is simply closing the popup; no separate resume call is made here.
    Answer(pause, "ButtonResume", panel, {0, L::BUTTON_Y}, L::YES_COLOR, "계속하기",
           [](UIPopupPauseGostop& p) { p.Close(); });
}

}  // namespace Moonfield::MoneyPopups
