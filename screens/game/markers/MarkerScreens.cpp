/*
 * Builds the marker entities for one seat's captured groups and the hidden pile detail panel.
 * PlaceMarkers walks a fixed table of rule names per card type, looks each name up in the
 * combination table and wires the matching marker to that group's calculator. The markers then
 * update themselves from calculator events, so nothing here runs after placement. PlaceDeckDetail
 * only assembles the panel and fills the component's references; its texts are written when it is
 * opened.
 */
#include "screens/game/markers/MarkerScreens.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/board/CardGroup.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/UserDeck.h"
#include "screens/game/markers/UIBakMark.h"
#include "screens/game/markers/UICardCounter.h"
#include "screens/game/markers/UICombiMark.h"
#include "screens/game/markers/UIDeckDetail.h"
#include "screens/game/topbar/BoardParts.h"

namespace Moonfield::MarkerScreens {

namespace {

using engine::Color;
using engine::Vector2;
using namespace BoardParts;

namespace Layout {
constexpr Vector2 BADGE{30, 22};
constexpr int BADGE_FONT = 16;
constexpr Vector2 MARK{58, 20};
constexpr int MARK_FONT = 14;
constexpr Color MARK_COLOR{0.95f, 0.75f, 0.2f, 0.95f};
constexpr Color MARK_TEXT{0.1f, 0.08f, 0.05f, 1};
constexpr Color BAK_COLOR{0.85f, 0.2f, 0.2f, 0.95f};
constexpr Color BAK_TEXT{1, 1, 1, 1};
// A penalty mark sits this far above the top of the tray it concerns.
constexpr float BAK_ABOVE = 12;

constexpr int DETAIL_SORT_ORDER = 90;
constexpr Color DETAIL_BLOCKER{0, 0, 0, 0.6f};
// Heights below are offsets from the panel's middle, so content must stay within 380 either way.
// The close button, 60 high at -340, reaches down to -370.
constexpr Vector2 DETAIL_PANEL{660, 760};
constexpr Color DETAIL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr Color DETAIL_TEXT{0.12f, 0.1f, 0.08f, 1};
constexpr Vector2 DETAIL_TITLE{620, 60};
constexpr float DETAIL_TITLE_Y = 330;
constexpr int DETAIL_TITLE_FONT = 30;
constexpr Vector2 DETAIL_ROW{620, 90};
constexpr float DETAIL_ROW_Y = 230;
// Rows are 90 high, so a step of 100 leaves a gap of 10. The four rows sit at 230, 130, 30 and
// -70, and the last ends at -115, above the extra line that starts at -145.
constexpr float DETAIL_ROW_STEP = 100;
constexpr Vector2 DETAIL_LINE{620, 50};
constexpr float DETAIL_EXTRA_Y = -170;
constexpr float DETAIL_BAK_Y = -225;
constexpr float DETAIL_SCORE_Y = -280;
constexpr int DETAIL_FONT = 22;
constexpr Vector2 DETAIL_CLOSE{200, 60};
constexpr float DETAIL_CLOSE_Y = -340;
constexpr Color DETAIL_CLOSE_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr const char* DETAIL_CLOSE_CAPTION = "닫기";
}  // namespace Layout

// The rules each group's markers watch, by the group's card type.
struct Watched {
    // Selects both the calculator and the tray, so the rules in one entry must be ones that this
    // group's calculator evaluates.
    Card::TYPE group;
    const char* counter;             // a count badge; none for null
    std::vector<const char*> marks;  // combination marks
    const char* bak;                 // a penalty mark against this seat, on its tray; none for null
};
const std::vector<Watched>& WatchedRules() {
    // Built on the first call and then shared. The strings are lookup keys and must match the
    // table's rule names exactly; a name that is not found drops its marker silently.
    static const std::vector<Watched> rules = {
        {Card::TYPE::GWANG, nullptr, {"오광", "사광", "비삼광", "삼광"}, "광박"},
        {Card::TYPE::MUNG, "멍", {"고도리", "고도리 대기"}, "멍박"},
        {Card::TYPE::DDEE, "띠", {"홍단", "청단", "초단", "홍단 대기", "청단 대기", "초단 대기"}, nullptr},
        {Card::TYPE::PEE_A, "피", {}, "피박"},
    };
    return rules;
}

// Corners 1 and 2 are the top left and top right. A tray whose top runs from x 100 to 300 at y 50
// gives (200, 62). Without a tray or a rect the result is a default vector.
engine::Vector3 TopOf(CardGroup* group) {
    auto* rect = group ? dynamic_cast<engine::RectTransform*>(group->transform()) : nullptr;
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    return {(corners[1].x + corners[2].x) / 2, corners[1].y + Layout::BAK_ABOVE, 0};
}

void MakeBadge(engine::Entity* parent, Calculator* calculator, const CombinationPtr& rule) {
    engine::Entity* root = Centred("Counter " + rule->name(), parent, Layout::BADGE, {0, 0});
    auto* badge = root->AddComponent<UICardCounter>();
    // The calculator and the rule must be set by the time Start runs, since the badge does not
    // subscribe when either is missing.
    badge->m_calculator = calculator;
    badge->m_combiToCheck = rule;
    badge->m_imgBackground = root->AddComponent<engine::Image>();
    // The badge lies over the cards, so it must not catch the pointer input meant for them.
    badge->m_imgBackground->setRaycastTarget(false);
    badge->m_txtCounter = Text("Count", root, Layout::BADGE, {0, 0}, Layout::BADGE_FONT, Color::white());
}

void MakeMark(engine::Entity* parent, Calculator* calculator, const CombinationPtr& rule) {
    engine::Entity* root = Centred("Mark " + rule->name(), parent, {}, {0, 0});
    // The component sits on the root while only the tag is switched on and off. Hiding the mark
    // therefore leaves the component active, able to hear changes and to run its coroutine.
    auto* mark = root->AddComponent<UICombiMark>();
    mark->m_calculator = calculator;
    mark->m_combiToCheck = rule;
    engine::Entity* tag = Box("Tag", root, Layout::MARK, {0, 0}, Layout::MARK_COLOR)->entity();
    Text("Name", tag, Layout::MARK, {0, 0}, Layout::MARK_FONT, Layout::MARK_TEXT)->setText(rule->name());
    tag->SetActive(false);
    mark->m_objMark = tag;
}

void MakeBakMark(engine::Entity* parent, Calculator* calculator, const CombinationPtr& rule,
                 CardGroup* tray) {
    engine::Entity* root = Centred("Bak " + rule->name(), parent, {}, {0, 0});
    // Measured once, at placement. UIBakMark never repositions itself, so the tray must already be
    // in its final place.
    root->transform()->setPosition(TopOf(tray));
    auto* mark = root->AddComponent<UIBakMark>();
    mark->m_calculator = calculator;
    mark->m_combiToCheck = rule;
    engine::Entity* tag = Box("Tag", root, Layout::MARK, {0, 0}, Layout::BAK_COLOR)->entity();
    Text("Name", tag, Layout::MARK, {0, 0}, Layout::MARK_FONT, Layout::BAK_TEXT)->setText(rule->name());
    tag->SetActive(false);
    mark->m_objMark = tag;
}

// Sets only the description label of the returned struct; the caller copies it into the panel's
// matching field.
CalculatorText Row(engine::Entity* panel, const char* name, float y) {
    CalculatorText row;
    row.m_txtDescription = Text(name, panel, Layout::DETAIL_ROW, {0, y}, Layout::DETAIL_FONT,
                                Layout::DETAIL_TEXT, engine::TextAnchor::MiddleLeft);
    return row;
}

}  // namespace

// With every calculator and rule present, a seat gets 18 markers: 3 badges, 12 combination marks
// and 3 penalty marks. A group without a calculator is skipped whole.
void PlaceMarkers(engine::Entity* canvas, UserDeck* deck, const CombinationTable& table) {
    if (!deck) return;
    engine::Entity* root = Stretched(deck->isPlayer() ? "PlayerMarkers" : "EnemyMarkers", canvas);
    for (const Watched& watched : WatchedRules()) {
        Calculator* calculator = deck->GetCalculator(watched.group);
        if (!calculator) continue;
        if (watched.counter)
            if (CombinationPtr rule = table.Get(watched.counter)) MakeBadge(root, calculator, rule);
        for (const char* name : watched.marks)
            if (CombinationPtr rule = table.Get(name)) MakeMark(root, calculator, rule);
        if (watched.bak)
            if (CombinationPtr rule = table.Get(watched.bak))
                MakeBakMark(root, calculator, rule, deck->GetGroup(watched.group));
    }
}

UIDeckDetail* PlaceDeckDetail(engine::Entity* canvas) {
    engine::Entity* host = Stretched("UIDeckDetail", canvas);
    // Placed on the host, not on the root that gets hidden, so the closed panel can still run
    // Start and listen for the request to open.
    auto* detail = host->AddComponent<UIDeckDetail>();
    engine::Entity* root = Stretched("Root", host);
    auto* sorted = root->AddComponent<engine::Canvas>();
    // Without the override the nested canvas would take its parent's sorting and ignore the order
    // set next.
    sorted->setOverrideSorting(true);
    sorted->setSortingOrder(Layout::DETAIL_SORT_ORDER);
    // Stretched over the whole canvas, it dims the board by 60 percent; the panel is a later child
    // and draws on top of it.
    root->AddComponent<engine::Image>()->setColor(Layout::DETAIL_BLOCKER);
    engine::Entity* panel = Box("Panel", root, Layout::DETAIL_PANEL, {0, 0}, Layout::DETAIL_COLOR)->entity();
    // Placed hidden: the panel starts closed and takes no pause until it is opened.
    root->SetActive(false);
    detail->m_objRoot = root;
    detail->m_txtTitle = Text("Title", panel, Layout::DETAIL_TITLE, {0, Layout::DETAIL_TITLE_Y},
                              Layout::DETAIL_TITLE_FONT, Layout::DETAIL_TEXT);
    detail->m_calcTextGwang = Row(panel, "Gwang", Layout::DETAIL_ROW_Y);
    detail->m_calcTextMung = Row(panel, "Mung", Layout::DETAIL_ROW_Y - Layout::DETAIL_ROW_STEP);
    detail->m_calcTextDdee = Row(panel, "Ddee", Layout::DETAIL_ROW_Y - 2 * Layout::DETAIL_ROW_STEP);
    detail->m_calcTextPee = Row(panel, "Pee", Layout::DETAIL_ROW_Y - 3 * Layout::DETAIL_ROW_STEP);
    detail->m_txtExtraCombi = Text("ExtraCombi", panel, Layout::DETAIL_LINE, {0, Layout::DETAIL_EXTRA_Y},
                                   Layout::DETAIL_FONT, Layout::DETAIL_TEXT);
    detail->m_txtEnemyBak = Text("EnemyBak", panel, Layout::DETAIL_LINE, {0, Layout::DETAIL_BAK_Y},
                                 Layout::DETAIL_FONT, Layout::DETAIL_TEXT);
    detail->m_txtScore = Text("Score", panel, Layout::DETAIL_LINE, {0, Layout::DETAIL_SCORE_Y},
                              Layout::DETAIL_TITLE_FONT, Layout::DETAIL_TEXT);
    engine::Entity* close = Centred("ButtonClose", panel, Layout::DETAIL_CLOSE, {0, Layout::DETAIL_CLOSE_Y});
    close->AddComponent<engine::Image>()->setColor(Layout::DETAIL_CLOSE_COLOR);
    close->AddComponent<engine::Button>()->onClick().AddPlacedListener(
        engine::SceneAction<>::Member(detail, &UIDeckDetail::OnClickClose));
    Text("Caption", close, Layout::DETAIL_CLOSE, {0, 0}, Layout::DETAIL_FONT, Color::white())
        ->setText(Layout::DETAIL_CLOSE_CAPTION);
    return detail;
}

}  // namespace Moonfield::MarkerScreens
