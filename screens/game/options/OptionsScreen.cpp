/*
 * Builds the options panel in code and wires it to a UIOption component. Place makes an inactive
 * holder, adds the component, then the open button, the sorted root with its panel and a column of
 * buttons, and stores the references that UIOption works on. Only then is the holder activated,
 * with the root already hidden. Clicks reach UIOption through SceneAction members, and the small
 * marks on three of the buttons are later switched by its observers.
 */
#include "screens/game/options/OptionsScreen.h"

#include "engine/ui/Canvas.h"
#include "screens/game/options/UIOption.h"
#include "screens/game/scene/ScreenParts.h"

namespace Moonfield {

namespace {

using engine::SceneAction;
using engine::Vector2;
using namespace ScreenParts;

namespace Layout {
// The open button on the board, in the last place of the board buttons' row.
constexpr Vector2 OPEN{96, 44};
constexpr Vector2 OPEN_AT{270, 250};
constexpr Vector2 PANEL{560, 820};
constexpr Vector2 TITLE{520, 70};
constexpr float TITLE_Y = 350;
constexpr int TITLE_FONT = 44;
constexpr Vector2 BUTTON{360, 80};
// The column starts here and goes down by STEP: seven buttons run from 240 to 240 - 6 * 96 = -336.
// The last one's lower edge is at -376, inside the panel's -410, so an eighth button would not
// fit.
constexpr float TOP_Y = 240;
constexpr float STEP = 96;
constexpr Vector2 MARK{90, 40};
// Measured from the button's centre, the mark spans 185 to 275. That is just right of the button's
// edge at 180 and still within the panel's at 280.
constexpr float MARK_X = 230;
constexpr int MARK_FONT = 22;
constexpr engine::Color MARK_COLOR{0.25f, 0.25f, 0.25f, 1};
constexpr const char* TITLE_TEXT = "설정";
constexpr const char* OPEN_CAPTION = "설정";
constexpr const char* OFF_CAPTION = "OFF";
constexpr const char* LOW_CAPTION = "30";
}  // namespace Layout

}  // namespace

UIOption* OptionsScreen::Place(engine::Entity* canvas) {
    engine::Entity* holder = engine::RectTransform::CreateEntity("UIOption", canvas);
    // Stays inactive until every reference is set, because UIOption reads the root in Awake and
    // drives the marks from Start.
    holder->SetActive(false);
    auto* option = holder->AddComponent<UIOption>();
    option->m_objButton = MakeButton("ButtonOpen", holder, Layout::OPEN, Layout::OPEN_AT, MUTED,
                                     Layout::OPEN_CAPTION, SceneAction<>::Member(option, &UIOption::Open))
                              ->entity();
    // The opener answers on the play menu too.
    auto* openerCanvas = option->m_objButton->AddComponent<engine::Canvas>();
    openerCanvas->setOverrideSorting(true);
    // At 25 the opener stays below the options root's 80, so the open panel covers it.
    openerCanvas->setSortingOrder(OPEN_SORT_ORDER);
    engine::Entity* root = ScreenRoot("Root", holder, SORT_ORDER, true);
    engine::Entity* panel = Panel("Panel", root, Layout::PANEL, {0, 0}, PANEL);
    Text("Title", panel, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT, DARK_TEXT,
         Layout::TITLE_TEXT);
    engine::Entity* contents = Stretched("Contents", panel);
    struct Entry {
        const char* name;
        const char* caption;
        void (UIOption::*onClick)();
    };
    // The order counts: the marks below are attached by index to the first three entries, and the
    // last entry gets the accent colour as the close button.
    static constexpr Entry entries[] = {
        {"ButtonSound", "효과음", &UIOption::OnClickSound},
        {"ButtonMusic", "배경음", &UIOption::OnClickMusic},
        {"ButtonFrameRate", "프레임", &UIOption::OnClickFrameRate},
        {"ButtonSave", "백업", &UIOption::OnClickSave},
        {"ButtonLoad", "복구", &UIOption::OnClickLoad},
        {"ButtonRecord", "전적", &UIOption::onClickRecord},
        {"ButtonClose", "닫기", &UIOption::Close},
    };
    float y = Layout::TOP_Y;
    engine::Entity* buttons[std::size(entries)] = {};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        buttons[i] = MakeButton(entries[i].name, contents, Layout::BUTTON, {0, y},
                                i + 1 == std::size(entries) ? ACCENT : MUTED, entries[i].caption,
                                SceneAction<>::Member(option, entries[i].onClick))
                         ->entity();
        y -= Layout::STEP;
    }
    // Makes a mark as a child of its button, hidden until UIOption's observers report a switch
    // that is off or a low frame rate.
    const auto mark = [](engine::Entity* button, const char* caption) {
        engine::Entity* made = Panel("Mark", button, Layout::MARK, {Layout::MARK_X, 0}, Layout::MARK_COLOR);
        Text("Caption", made, Layout::MARK, {0, 0}, Layout::MARK_FONT, WHITE, caption);
        made->SetActive(false);
        return made;
    };
    option->m_objSoundOff = mark(buttons[0], Layout::OFF_CAPTION);
    option->m_objMusicOff = mark(buttons[1], Layout::OFF_CAPTION);
    option->m_objFrameRateDown = mark(buttons[2], Layout::LOW_CAPTION);
    option->m_rtContents = RectOf(contents);
    option->m_objRoot = root;
    // Hidden before the holder is activated, so UIOption::Awake takes the panel as closed and the
    // first Open is not dropped as a repeat.
    root->SetActive(false);
    holder->SetActive(true);
    return option;
}

}  // namespace Moonfield
