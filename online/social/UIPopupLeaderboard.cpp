/*
 * Builds the leaderboard popup in code and fills it when it opens. Place creates the blocker,
 * panel, title, board rows and close button, and keeps the labels in the popup's references. Open
 * then writes each row from BoardText, which reads the scores afresh, so they show as they stood
 * at opening. Boards and m_txtBoards share one index and must stay in step.
 */
#include "online/social/UIPopupLeaderboard.h"

#include <memory>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/PopupParts.h"
#include "services/ILeaderboards.h"
#include "services/LeaderboardIds.h"
#include "services/LocalLeaderboards.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

// The popup in canvas units, centred on its parent.
namespace Layout {
constexpr Color BLOCKER{0, 0, 0, 0.6f};
constexpr Vector2 PANEL{640, 720};
constexpr Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr Vector2 TITLE{600, 70};
constexpr float TITLE_Y = 290;
constexpr int TITLE_FONT = 34;
constexpr Vector2 ROW{600, 90};
constexpr float FIRST_ROW_Y = 190;
// Taking each y as a centre, the rows sit at 190, 90, -10, -110 and -210. The last reaches down to
// -255 and the button up to -262, so a sixth row or a larger step needs a new layout.
constexpr float ROW_STEP = 100;
constexpr int ROW_FONT = 24;
constexpr Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
constexpr Vector2 BUTTON{220, 76};
constexpr float BUTTON_Y = -300;
constexpr Color BUTTON_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr Color CAPTION_COLOR{1, 1, 1, 1};
constexpr int BUTTON_FONT = 28;
constexpr const char* CLOSE_CAPTION = "닫기";
}  // namespace Layout

using PopupParts::Centred;
using PopupParts::RectOf;
using PopupParts::Stretched;

engine::Label* Text(const char* name, Entity* parent, Vector2 size, float y, int font, Color color) {
    return PopupParts::Text(name, parent, size, {0, y}, font, color);
}

}  // namespace

// The table is built once, on the first call. Its order is the row order, and an entry left out
// would still compile but leave null names for BoardText to read.
const std::array<UIPopupLeaderboard::Board, UIPopupLeaderboard::BOARD_COUNT>& UIPopupLeaderboard::Boards() {
    static const std::array<Board, BOARD_COUNT> boards{{
        {services::LeaderboardIds::TOP_LEVEL, "최고 레벨"},
        {services::LeaderboardIds::BEST_SCORE, "최고 점수"},
        {services::LeaderboardIds::BEST_PRIZE, "최고 상금"},
        {services::LeaderboardIds::BEST_WIN_STREAK, "최다 연승"},
        {services::LeaderboardIds::TOP_WIN_COUNT, "최다 승리"},
    }};
    return boards;
}

UIPopupLeaderboard* UIPopupLeaderboard::Place(Entity* parent) {
    Entity* root = engine::RectTransform::CreateEntity("UIPopupLeaderboard", parent);
    // Anchors at opposite corners with no size delta stretch the root over its parent, so the
    // blocker covers all of it.
    RectOf(root)->setAnchorMin({0, 0});
    RectOf(root)->setAnchorMax({1, 1});
    RectOf(root)->setSizeDelta({0, 0});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(FrameworkPopups::POPUP_SORT_ORDER);
    root->AddComponent<engine::Image>()->setColor(Layout::BLOCKER);
    Entity* panel = Centred("Panel", root, Layout::PANEL, {0, 0});
    panel->AddComponent<engine::Image>()->setColor(Layout::PANEL_COLOR);

    auto* popup = root->AddComponent<UIPopupLeaderboard>();
    popup->m_txtTitle =
        Text("Title", panel, Layout::TITLE, Layout::TITLE_Y, Layout::TITLE_FONT, Layout::TEXT_COLOR);
    for (std::size_t i = 0; i < BOARD_COUNT; ++i) {
        engine::Label* row = Text(Boards()[i].name, panel, Layout::ROW,
                                  Layout::FIRST_ROW_Y - Layout::ROW_STEP * static_cast<float>(i),
                                  Layout::ROW_FONT, Layout::TEXT_COLOR);
        row->setWrap(true);
        popup->m_txtBoards[i] = row;
    }
    Entity* close = Centred("ButtonClose", panel, Layout::BUTTON, {0, Layout::BUTTON_Y});
    close->AddComponent<engine::Image>()->setColor(Layout::BUTTON_COLOR);
    auto* button = close->AddComponent<engine::Button>();
    Text("Caption", close, Layout::BUTTON, 0, Layout::BUTTON_FONT, Layout::CAPTION_COLOR)
        ->setText(Layout::CLOSE_CAPTION);
    // The cast gives the object the class that the Close pointer belongs to. The button and the
    // back key share this one action, so both close alike.
    const auto closeAction =
        engine::SceneAction<>::Member(static_cast<UIPopupBase*>(popup), &UIPopupBase::Close);
    button->onClick().AddPlacedListener(closeAction);
    root->AddComponent<UIFocusObject>()->onEscapeKey().AddPlacedListener(closeAction);
    return popup;
}

std::string UIPopupLeaderboard::BoardText(const Board& board) {
    std::string text = std::string(board.title) + "  ";
    const auto local =
        std::dynamic_pointer_cast<services::LocalLeaderboards>(services::ILeaderboards::DefaultInstance());
    const std::string id = services::LeaderboardIds::IdOf(board.name);
    const auto best = local ? local->bestScore(id) : std::nullopt;
    // No value means another service or a board without a score. Past this line local is set,
    // since only it could give a value.
    if (!best) return text + NO_RECORD_TEXT;
    text += "최고 " + std::to_string(*best) + "  최근 ";
    const std::vector<std::int64_t> history = local->history(id);
    // The history is read from its end: 7 entries show positions 6, 5, 4, 3 and 2. A history of
    // 50, 120, 80 is written as "80, 120, 50".
    for (std::size_t shown = 0; shown < LAST_ENTRIES && shown < history.size(); ++shown) {
        if (shown > 0) text += ", ";
        text += std::to_string(history[history.size() - 1 - shown]);
    }
    return text;
}

UIPopupLeaderboard* UIPopupLeaderboard::Open(const Info& argInfo, const EventEx::On<>& onClose) {
    UIPopupGlobal::Open(argInfo, onClose);
    if (engine::Label* title = m_txtTitle.get()) title->setText(TITLE_TEXT);
    for (std::size_t i = 0; i < BOARD_COUNT; ++i) {
        engine::Label* row = m_txtBoards[i].get();
        if (!row) continue;
        row->setText(BoardText(Boards()[i]));
        // Bold is set or cleared on each row present, so a reopened popup loses its earlier mark.
        // The empty check keeps a request without a board from matching a name that has no id.
        row->setBold(!argInfo.platformId.empty() &&
                     services::LeaderboardIds::IdOf(Boards()[i].name) == argInfo.platformId);
    }
    return this;
}

void UIPopupLeaderboard::Start() {
    CloseSilently();
}

}  // namespace Zendra
