/*
 * Assembles the top bar and the seat displays from BoardParts shapes and wires the shapes into the
 * fields of the component that drives them. PlaceTopBar and PlaceSeat hang a coloured box under
 * the canvas, add the component to it, then add labels, gauges or counters as its children. After
 * that this code plays no part: UIPlayBoard and UIUserDeck fill the texts from their own
 * observers. Their fields have to be filled before their Start runs, since Start can already write
 * to them.
 */
#include "screens/game/topbar/TopBarScreens.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/PopClips.h"
#include "game/defines/Defines.h"
#include "game/scoring/UserDeck.h"
#include "screens/game/topbar/BoardParts.h"
#include "screens/game/topbar/UIPlayBoard.h"
#include "screens/game/topbar/UITextCounter.h"
#include "screens/game/topbar/UIUserDeck.h"

namespace Moonfield::TopBarScreens {

namespace {

using engine::Color;
using engine::Vector2;
using namespace BoardParts;

// Canvas units on the 720 x 1280 board, its centre the origin, y up.
namespace Layout {
constexpr Vector2 BAR{720, 44};
// The bar's top edge meets the board's: 618 + 44 / 2 = 640, half of 1280.
constexpr float BAR_Y = 618;
constexpr Color BAR_COLOR{0.08f, 0.1f, 0.16f, 0.92f};
constexpr float BAR_POP_SECONDS = 0.2f;
constexpr int BAR_FONT = 22;
constexpr Color BAR_TEXT{1, 1, 1, 1};
constexpr Color BAR_ACCENT{1, 0.82f, 0.25f, 1};
constexpr Vector2 LEVEL{140, 40};
// Offsets are centres, so the widths must fit between them: level -355 to -215, bet -210 to -40,
// multiplier -40 to 20, gauges 31 to 145, record 150 to 350.
constexpr float LEVEL_X = -285;
constexpr Vector2 BET{170, 40};
constexpr float BET_X = -125;
constexpr Vector2 MULTI{60, 40};
constexpr float MULTI_X = -10;
constexpr Vector2 GAUGE{18, 18};
constexpr float GAUGE_X = 40;
constexpr float GAUGE_STEP = 24;
constexpr Color GAUGE_EMPTY{1, 1, 1, 0.18f};
constexpr Color GAUGE_WIN{0.3f, 0.85f, 0.35f, 1};
constexpr Color GAUGE_FAIL{0.9f, 0.25f, 0.2f, 1};
constexpr Vector2 RECORD{200, 40};
constexpr float RECORD_X = 250;
// Statuses past this many have no gauge and aren't shown.
constexpr int GAUGE_COUNT = 5;

constexpr Vector2 SEAT{700, 30};
// Just above the player's pile, just below the computer's.
constexpr float PLAYER_SEAT_Y = -172;
constexpr float ENEMY_SEAT_Y = 303;
constexpr Color SEAT_COLOR{0, 0, 0, 0.35f};
constexpr int SEAT_FONT = 20;
constexpr Vector2 MONEY{220, 30};
constexpr float MONEY_X = -230;
constexpr Vector2 SCORE{90, 30};
constexpr float SCORE_X = -60;
constexpr Vector2 COUNTER{80, 30};
constexpr float COUNTER_X = 40;
// Centres at 40, 130 and 220 with a width of 80 leave 10 units between counters; the last ends at
// 260, before the detail button's left edge at 285.
constexpr float COUNTER_STEP = 90;
constexpr Color COUNTER_OFF{1, 1, 1, 0.35f};
constexpr Color COUNTER_ON{1, 0.82f, 0.25f, 1};
constexpr Vector2 DETAIL{60, 26};
constexpr float DETAIL_X = 315;
constexpr Color DETAIL_COLOR{0.25f, 0.45f, 0.8f, 1};
constexpr const char* DETAIL_CAPTION = "상세";
// The money's count: rest white, rise green, fall red.
constexpr float MONEY_COUNT_SECONDS = 1.0f;
constexpr Color MONEY_REST{1, 1, 1, 1};
constexpr Color MONEY_RISE{0.3f, 1, 0.3f, 1};
constexpr Color MONEY_FALL{1, 0.3f, 0.3f, 1};
}  // namespace Layout

// Two captions with the same text lie on the same spot, one dim and one lit, and SetCounter
// switches between them.
UITextCounter* MakeCounter(engine::Entity* seat, const std::string& name, const std::string& caption,
                           float x) {
    engine::Entity* root = Centred(name, seat, Layout::COUNTER, {x, 0});
    auto* counter = root->AddComponent<UITextCounter>();
    engine::Label* label = Text("Caption", root, {44, 30}, {-18, 0}, Layout::SEAT_FONT, Layout::COUNTER_OFF,
                                engine::TextAnchor::MiddleRight);
    label->setText(caption);
    counter->m_objDisabled = label->entity();
    engine::Label* lit = Text("CaptionOn", root, {44, 30}, {-18, 0}, Layout::SEAT_FONT, Layout::COUNTER_ON,
                              engine::TextAnchor::MiddleRight);
    lit->setText(caption);
    counter->m_objEnabled = lit->entity();
    // Without this the dim caption would stay visible under the lit one.
    counter->m_bHideDisabled = true;
    counter->m_txtCount = Text("Count", root, {30, 30}, {22, 0}, Layout::SEAT_FONT, Layout::COUNTER_ON,
                               engine::TextAnchor::MiddleLeft);
    counter->m_bHideCount = true;
    // Settles the captions and hides the number before any pile reports a count.
    counter->SetCounter(0);
    return counter;
}

}  // namespace

UIPlayBoard* PlaceTopBar(engine::Entity* canvas) {
    engine::Image* bar = Box("UIPlayBoard", canvas, Layout::BAR, {0, Layout::BAR_Y}, Layout::BAR_COLOR);
    engine::Entity* root = bar->entity();
    auto* top = root->AddComponent<UIPlayBoard>();
    top->m_animator = root->AddComponent<engine::Animator>();
    // UIPlayBoard::Show sets the bool of this same hash, so the two must stay paired.
    engine::PopClips::Bind(*top->m_animator, Defines::Animation::Hash::Show, Layout::BAR_POP_SECONDS);
    top->m_txtLevel =
        Text("Level", root, Layout::LEVEL, {Layout::LEVEL_X, 0}, Layout::BAR_FONT, Layout::BAR_ACCENT);
    top->m_txtBetMoney =
        Text("BetMoney", root, Layout::BET, {Layout::BET_X, 0}, Layout::BAR_FONT, Layout::BAR_TEXT);
    top->m_txtSuperBetMulti = Text("SuperBetMulti", root, Layout::MULTI, {Layout::MULTI_X, 0},
                                   Layout::BAR_FONT, Layout::BAR_ACCENT);
    // Slot centres run from 40 to 136 in steps of 24: at 18 wide, they stand 6 apart.
    for (int i = 0; i < Layout::GAUGE_COUNT; ++i) {
        const Vector2 at{Layout::GAUGE_X + Layout::GAUGE_STEP * static_cast<float>(i), 0};
        engine::Entity* slot =
            Box("Gauge" + std::to_string(i), root, Layout::GAUGE, at, Layout::GAUGE_EMPTY)->entity();
        engine::Entity* win = Box("Win", slot, Layout::GAUGE, {0, 0}, Layout::GAUGE_WIN)->entity();
        engine::Entity* fail = Box("Fail", slot, Layout::GAUGE, {0, 0}, Layout::GAUGE_FAIL)->entity();
        // With both marks off the pale slot shows, which reads as no result yet.
        win->SetActive(false);
        fail->SetActive(false);
        // Both lists grow together: index i means the same slot in each, and the same entry of the
        // status list.
        top->m_arrSuperBetGauges.emplace_back(win);
        top->m_arrSuperBetFails.emplace_back(fail);
    }
    top->m_txtPlayRecord =
        Text("PlayRecord", root, Layout::RECORD, {Layout::RECORD_X, 0}, Layout::BAR_FONT, Layout::BAR_TEXT);
    return top;
}

UIUserDeck* PlaceSeat(engine::Entity* canvas, UserDeck* deck) {
    if (!deck) return nullptr;
    const float y = deck->isPlayer() ? Layout::PLAYER_SEAT_Y : Layout::ENEMY_SEAT_Y;
    engine::Entity* root =
        Box(deck->isPlayer() ? "PlayerSeat" : "EnemySeat", canvas, Layout::SEAT, {0, y}, Layout::SEAT_COLOR)
            ->entity();
    auto* seat = root->AddComponent<UIUserDeck>();
    // Without it Start would look for a UserDeck on the seat's own entity, where none is added,
    // and would observe nothing.
    seat->m_userDeck = deck;
    seat->m_txtMoney = Text("Money", root, Layout::MONEY, {Layout::MONEY_X, 0}, Layout::SEAT_FONT,
                            Layout::MONEY_REST, engine::TextAnchor::MiddleLeft);
    seat->m_txtScore =
        Text("Score", root, Layout::SCORE, {Layout::SCORE_X, 0}, Layout::SEAT_FONT, Layout::MONEY_REST);
    seat->m_txtGo = MakeCounter(root, "Go", Defines::Text::GO, Layout::COUNTER_X);
    seat->m_txtShake = MakeCounter(root, "Shake", "흔들", Layout::COUNTER_X + Layout::COUNTER_STEP);
    seat->m_txtShit = MakeCounter(root, "Shit", "뻑", Layout::COUNTER_X + 2 * Layout::COUNTER_STEP);
    seat->m_delayMoney.setDuration(Layout::MONEY_COUNT_SECONDS);
    seat->m_delayMoney.setDefaultColor(Layout::MONEY_REST);
    seat->m_delayMoney.setPositiveColor(Layout::MONEY_RISE);
    seat->m_delayMoney.setNegativeColor(Layout::MONEY_FALL);
    engine::Entity* detail = Centred("ButtonDetail", root, Layout::DETAIL, {Layout::DETAIL_X, 0});
    // Not made with Box, which turns touches off: the button needs an image that can be hit.
    detail->AddComponent<engine::Image>()->setColor(Layout::DETAIL_COLOR);
    detail->AddComponent<engine::Button>()->onClick().AddPlacedListener(
        engine::SceneAction<>::Member(seat, &UIUserDeck::OnClickDetail));
    Text("Caption", detail, Layout::DETAIL, {0, 0}, Layout::SEAT_FONT - 4, Layout::BAR_TEXT)
        ->setText(Layout::DETAIL_CAPTION);
    return seat;
}

}  // namespace Moonfield::TopBarScreens
