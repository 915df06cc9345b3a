/*
 * Builds the hand's question popups in code under a canvas. Each Place function lets Make create
 * the holder, root and popup component, then fills the panel with texts, card slots and buttons
 * and stores in the popup the parts it changes later. Plain buttons go through Answer, which ties
 * a click to a method of the popup, while the two ad offers go through RewardedButton. The popups
 * hook themselves to the board's events in their own Start, so nothing here opens them.
 */
#include "screens/game/questions/QuestionPopups.h"

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "screens/game/popups/PopupLayout.h"
#include "screens/game/questions/UIPopupCardQuestions.h"
#include "screens/game/questions/UIPopupGoStop.h"
#include "screens/game/scene/RewardedButton.h"

namespace Moonfield::QuestionPopups {

namespace {

namespace L = PopupLayout;

// A hwatu deck has four cards of each month, so four slots hold any set of one month.
constexpr int MONTH_SLOTS = 4;
constexpr int CHOICE_SLOTS = 2;
// Shared by the win and lose marks, which lie on the same spot; UIPopupChongtong shows one of them
// at a time.
constexpr float MARK_Y = 110;
constexpr engine::Vector2 MARK{200, 40};
constexpr engine::Vector2 SHOW_BUTTON{160, 64};
constexpr float SHOW_BUTTON_Y = -520;
constexpr float OFFER_Y = -250;

// A button of the popup that calls `answer` on it while it lives.
template <class P, class F>
engine::Button* Answer(P* popup, const char* name, engine::Entity* parent, engine::Vector2 at,
                       engine::Color color, const char* caption, F answer) {
    engine::Button* button = L::MakeButton(name, parent, at, color, caption);
    // The listener holds its own copy of `answer`, so whatever a lambda captured would have to
    // stay valid as long as the button. The lambdas passed here capture nothing and get the popup
    // as their argument.
    button->onClick().AddListener([ref = engine::Ref<P>(popup), answer] {
        if (ref) answer(*ref);
    });
    return button;
}

// Puts the popup component on the holder and hands back the panel for its contents. `panel` is
// overwritten by each call, so a popup's children must be placed before the next Make that uses
// the same variable.
template <class P>
P* Make(const char* name, engine::Entity* canvas, engine::Entity** panel, engine::Vector2 size = L::PANEL) {
    engine::Entity* root = nullptr;
    engine::Entity* holder = L::Holder(name, canvas, &root, panel, size);
    auto* popup = holder->AddComponent<P>();
    popup->m_szName = name;
    // Sets the root apart from the component's entity. With the default from UIPopupBase::Awake,
    // closing would switch off the holder itself, and the popup component with it.
    popup->m_objRoot = root;
    return popup;
}

void PlaceGoStop(engine::Entity* canvas) {
    engine::Entity* panel = nullptr;
    auto* popup = Make<UIPopupGoStop>("UIPopupGoStop", canvas, &panel);
    // The info frame is the panel alone, not the root: ShowInfo can hide the question while the
    // popup still counts as open.
    popup->m_objInfoFrame = panel;
    popup->m_txtTitle =
        L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, GO_STOP_TITLE);
    popup->m_txtGoCount = L::Text("GoCount", panel, L::TEXT, L::MESSAGE_Y, L::TITLE_FONT, L::TEXT_COLOR);
    popup->m_txtMoney = L::Text("Money", panel, L::TEXT, L::MONEY_Y, L::TITLE_FONT, L::MONEY_COLOR);
    Answer(popup, "ButtonGo", panel, {-L::BUTTON_X, L::BUTTON_Y}, L::YES_COLOR, "고",
           [](UIPopupGoStop& p) { p.OnClickGo(); });
    Answer(popup, "ButtonStop", panel, {L::BUTTON_X, L::BUTTON_Y}, L::NO_COLOR, "스톱",
           [](UIPopupGoStop& p) { p.OnClickStop(); });
    // One action serves both ad offers, as the answer to an unavailable ad is the same for them.
    const auto unavailable = engine::SceneAction<>::Member(popup, &UIPopupGoStop::OnAdWatchUnavailable);
    engine::Button* seeEnemy =
        L::MakeButton("ButtonSeeEnemy", panel, {-L::BUTTON_X, OFFER_Y}, L::MARK_COLOR, "상대 패 보기");
    ScreenParts::RewardedButton(seeEnemy,
                                engine::SceneAction<>::Member(popup, &UIPopupGoStop::OnAdWatchSeeThrough),
                                unavailable, "SeeThroughEnemyCards");
    // Kept so that the popup can take this offer away while the enemy's cards are already visible.
    popup->m_objSeeThroughEnemyCards = seeEnemy->entity();
    engine::Button* seeDeck =
        L::MakeButton("ButtonSeeDeck", panel, {L::BUTTON_X, OFFER_Y}, L::MARK_COLOR, "다음 패 보기");
    ScreenParts::RewardedButton(seeDeck,
                                engine::SceneAction<>::Member(popup, &UIPopupGoStop::OnAdWatchSeeThroughDeck),
                                unavailable, "SeeThroughDeckCard");
    // Kept for the same purpose, driven by the deck card's own flag.
    popup->m_objSeeThroughDeckCard = seeDeck->entity();
    engine::Entity* root = popup->m_objRoot.get();
    // Placed under the root and not the panel, because it must stay visible when ShowInfo(false)
    // hides the panel; pressing it brings the panel back.
    engine::Button* show = Answer(popup, "ButtonShow", root, {0, SHOW_BUTTON_Y}, L::YES_COLOR, "고/스톱",
                                  [](UIPopupGoStop& p) { p.OnClickShowInfo(true); });
    // Replaces the size MakeButton gave. The cast is unchecked and needs the button's transform to
    // be a RectTransform.
    static_cast<engine::RectTransform*>(show->entity()->transform())->setSizeDelta(SHOW_BUTTON);
    popup->m_objShowButton = show->entity();
    // Hidden at first, as the panel is what a new question shows; ShowInfo swaps the two from then
    // on.
    show->entity()->SetActive(false);
}

void PlaceShake(engine::Entity* canvas) {
    engine::Entity* panel = nullptr;
    auto* ask = Make<UIPopupShakeAsk>("UIPopupShakeAsk", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "흔드시겠습니까?");
    ask->m_cards = L::CardSlots(panel, MONTH_SLOTS, L::CARDS_Y);
    Answer(ask, "ButtonYes", panel, {-L::BUTTON_X, L::BUTTON_Y}, L::YES_COLOR, "예",
           [](UIPopupShakeAsk& p) { p.OnClickYes(); });
    Answer(ask, "ButtonNo", panel, {L::BUTTON_X, L::BUTTON_Y}, L::NO_COLOR, "아니오",
           [](UIPopupShakeAsk& p) { p.OnClickNo(); });

    // From here on `panel` is the notice's panel, so anything more for the question above has to
    // be added before this call.
    auto* alert = Make<UIPopupShakeAlert>("UIPopupShakeAlert", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "흔들기!");
    // The notice gets no buttons: UIPopupShakeAlert closes itself after its duration.
    alert->m_cards = L::CardSlots(panel, MONTH_SLOTS, L::CARDS_Y);
}

void PlaceCardChoice(engine::Entity* canvas) {
    engine::Entity* panel = nullptr;
    auto* choice = Make<UIPopupCardChoice>("UIPopupCardChoice", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "가져올 패를 선택하세요");
    choice->m_cards = L::CardSlots(panel, CHOICE_SLOTS, L::CARDS_Y);

    auto* type = Make<UIPopupCardTypeChoice>("UIPopupCardTypeChoice", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "국진을 어떻게 쓰시겠습니까?");
    // CardSlots returns a list but the popup has a single slot, so a list of one is asked for and
    // its front taken.
    type->m_card = L::CardSlots(panel, 1, L::CARDS_Y).front();
    Answer(type, "ButtonMung", panel, {-L::BUTTON_X, L::BUTTON_Y}, L::YES_COLOR, "열끗",
           [](UIPopupCardTypeChoice& p) { p.OnClickMung(); });
    Answer(type, "ButtonPee", panel, {L::BUTTON_X, L::BUTTON_Y}, L::NO_COLOR, "쌍피",
           [](UIPopupCardTypeChoice& p) { p.OnClickPee(); });
}

void PlaceChongtong(engine::Entity* canvas) {
    engine::Entity* panel = nullptr;
    auto* popup = Make<UIPopupChongtong>("UIPopupChongtong", canvas, &panel);
    L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR, "총통!");
    // The cards sit 20 units off the height used by the other questions, whose panels hold no win
    // or lose mark.
    popup->m_cards = L::CardSlots(panel, MONTH_SLOTS, L::CARDS_Y - 20);
    engine::Entity* win = L::Box("Win", panel, MARK, {0, MARK_Y}, L::MARK_COLOR);
    L::Text("Caption", win, MARK, 0, L::TEXT_FONT, L::TEXT_COLOR, "승리");
    engine::Entity* lose = L::Box("Lose", panel, MARK, {0, MARK_Y}, L::NO_COLOR);
    L::Text("Caption", lose, MARK, 0, L::TEXT_FONT, L::CAPTION_COLOR, "패배");
    popup->m_objWin = win;
    popup->m_objLose = lose;
    Answer(popup, "ButtonGo", panel, {-L::BUTTON_X, L::BUTTON_Y}, L::YES_COLOR, "계속",
           [](UIPopupChongtong& p) { p.OnClickGo(); });
    Answer(popup, "ButtonStop", panel, {L::BUTTON_X, L::BUTTON_Y}, L::NO_COLOR, "스톱",
           [](UIPopupChongtong& p) { p.OnClickStop(); });
}

}  // namespace

// Meant to run once per canvas. A second call would build a second set whose popups also hook the
// board's events, so one question would open two popups.
void Place(engine::Entity* canvas) {
    PlaceGoStop(canvas);
    PlaceShake(canvas);
    PlaceCardChoice(canvas);
    PlaceChongtong(canvas);
}

}  // namespace Moonfield::QuestionPopups
