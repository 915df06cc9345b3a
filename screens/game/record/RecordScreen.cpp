/*
 * Builds the record screen's entities once under the given canvas and returns the UIRecord
 * component wired to them. The holder that carries the component ends active while the root with
 * everything visible ends hidden, so the component can run and listen with nothing on screen. A
 * table pairs each caption with the label member that takes its value; UIRecord fills those labels
 * later.
 */
#include "screens/game/record/RecordScreen.h"

#include "screens/game/record/UIRecord.h"
#include "screens/game/scene/ScreenParts.h"

namespace Moonfield {

namespace {

using engine::SceneAction;
using engine::Vector2;
using namespace ScreenParts;

namespace Layout {
constexpr Vector2 PANEL{600, 900};
constexpr Vector2 TITLE{560, 70};
constexpr float TITLE_Y = 390;
constexpr int TITLE_FONT = 44;
constexpr Vector2 CELL{260, 52};
constexpr float CAPTION_X = -140;
constexpr float VALUE_X = 140;
// The first row sits at 300 and the twelfth at 300 - 11 * 54 = -294, still above the close button
// at -380. A further row would land at -348 and run into that button.
constexpr float TOP_Y = 300;
constexpr float STEP = 54;
constexpr int FONT = 28;
constexpr Vector2 CLOSE{220, 76};
constexpr float CLOSE_Y = -380;
constexpr const char* TITLE_TEXT = "전적";
constexpr const char* CLOSE_CAPTION = "닫기";
}  // namespace Layout

}  // namespace

UIRecord* RecordScreen::Place(engine::Entity* canvas) {
    engine::Entity* holder = engine::RectTransform::CreateEntity("UIRecord", canvas);
    // Kept inactive until the component's references are filled in; switched on as the last step.
    holder->SetActive(false);
    auto* record = holder->AddComponent<UIRecord>();
    engine::Entity* root = ScreenRoot("Root", holder, SORT_ORDER, true);
    engine::Entity* panel = Panel("Panel", root, Layout::PANEL, {0, 0}, PANEL);
    Text("Title", panel, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT, DARK_TEXT,
         Layout::TITLE_TEXT);
    struct Line {
        const char* caption;
        engine::Ref<engine::Label> UIRecord::*text;
    };
    static constexpr Line lines[] = {
        {"레벨", &UIRecord::m_txtLevel},
        {"전적", &UIRecord::m_txtTotalWinLose},
        {"승률", &UIRecord::m_txtTotalWinRate},
        {"총 획득", &UIRecord::m_txtTotalEarns},
        {"총 손실", &UIRecord::m_txtTotalLoss},
        {"최대 획득", &UIRecord::m_txtTopEarn},
        {"최고 점수", &UIRecord::m_txtTopScore},
        {"최다 고", &UIRecord::m_txtTopGo},
        {"최다 연승", &UIRecord::m_txtTopWinStreak},
        {"현재 연승", &UIRecord::m_txtCurWinStreak},
        {"고 횟수", &UIRecord::m_txtTotalGoCount},
        {"스톱 횟수", &UIRecord::m_txtTotalStopCount},
    };
    float y = Layout::TOP_Y;
    for (const Line& line : lines) {
        Text(std::string("Caption_") + line.caption, panel, Layout::CELL, {Layout::CAPTION_X, y},
             Layout::FONT, MUTED, line.caption);
        // The table's pointer to member selects which UIRecord label this row's value becomes.
        record->*line.text = Text(std::string("Value_") + line.caption, panel, Layout::CELL,
                                  {Layout::VALUE_X, y}, Layout::FONT, DARK_TEXT);
        y -= Layout::STEP;
    }
    MakeButton("ButtonClose", panel, Layout::CLOSE, {0, Layout::CLOSE_Y}, ACCENT, Layout::CLOSE_CAPTION,
               SceneAction<>::Member(record, &UIRecord::OnClickClose));
    record->m_objRoot = root;
    // UIRecord::Show ignores a request that matches the root's current state, so the root must
    // start hidden for the first opening to work.
    root->SetActive(false);
    holder->SetActive(true);
    return record;
}

}  // namespace Moonfield
