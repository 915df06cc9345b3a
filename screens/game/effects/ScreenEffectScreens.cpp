/*
 * Builds the announcements in code under one root. PlaceScreenEffects walks AnnouncedRules, looks
 * each rule up in the combination table and makes a combination effect that knows its own rule and
 * the ones it cancels. The go, stop and cleaned-board effects follow, then the manager goes on the
 * root itself. MakeEffect gives them a common shape, and the go effect later adds a picture to it.
 */
#include "screens/game/effects/ScreenEffectScreens.h"

#include "core/log/DebugEmpty.h"
#include "engine/ui/Canvas.h"
#include "game/defines/Defines.h"
#include "game/scoring/CombinationTable.h"
#include "screens/game/effects/UIScreenEffectCombi.h"
#include "screens/game/effects/UIScreenEffectGo.h"
#include "screens/game/effects/UIScreenEffectManager.h"
#include "screens/game/effects/UIScreenEffectStop.h"
#include "screens/game/topbar/BoardParts.h"

namespace Moonfield::ScreenEffectScreens {

namespace {

using engine::Color;
using engine::Vector2;
using namespace BoardParts;

namespace Layout {
// Over the board and its buttons, below the questions and popups.
constexpr int SORT_ORDER = 30;
// The band is 20 wider and 60 higher than the caption, and both are placed at BAND_Y, so the text
// keeps a dark margin.
constexpr Vector2 BAND{720, 220};
constexpr float BAND_Y = 40;
constexpr Color BAND_COLOR{0, 0, 0, 0.55f};
constexpr Vector2 CAPTION{700, 160};
constexpr int CAPTION_FONT = 84;
constexpr Color COMBI_COLOR{1, 0.85f, 0.3f, 1};
constexpr Color GO_COLOR{1, 0.4f, 0.25f, 1};
constexpr Color STOP_COLOR{0.4f, 0.75f, 1, 1};
constexpr Color CLEAN_COLOR{0.5f, 1, 0.6f, 1};
constexpr Vector2 GO_PICTURE{160, 160};
// Negative, so the picture stands to the left of the caption, which is placed at x 0.
constexpr float GO_PICTURE_X = -190;
constexpr Color GO_PICTURE_COLOR{1, 1, 1, 1};
// The play times here replace the default of m_fPlayTime through MakeEffect.
constexpr float COMBI_SECONDS = 1.2f;
constexpr float GO_SECONDS = 1.2f;
constexpr float STOP_SECONDS = 1.2f;
constexpr float CLEAN_SECONDS = 1.0f;
constexpr const char* CLEAN_CAPTION = "싹쓸이";
}  // namespace Layout

// Hidden, over the whole canvas, with its band and caption.
template <class T>
T* MakeEffect(const std::string& name, engine::Entity* parent, const std::string& caption, Color color,
              float seconds) {
    engine::Entity* root = Stretched(name, parent);
    Box("Band", root, Layout::BAND, {0, Layout::BAND_Y}, Layout::BAND_COLOR);
    // Made after the band and as the last child of the root; PlaceScreenEffects relies on that to
    // find the go caption.
    engine::Label* label =
        Text("Caption", root, Layout::CAPTION, {0, Layout::BAND_Y}, Layout::CAPTION_FONT, color);
    label->setText(caption);
    label->setBold(true);
    auto* effect = root->AddComponent<T>();
    effect->m_fPlayTime = seconds;
    // Switched off only when the effect is complete; PlayEffect switches the same entity on.
    root->SetActive(false);
    return effect;
}

}  // namespace

// Built on the first call and shared afterwards. The names must match the table's, as they are the
// lookup keys. A rule lists the lower ones it makes pointless to announce: "오광" drops a waiting
// "사광", "비삼광" or "삼광", while an empty list drops nothing.
const std::vector<Announced>& AnnouncedRules() {
    static const std::vector<Announced> rules = {
        {"오광", {"사광", "비삼광", "삼광"}},
        {"사광", {"비삼광", "삼광"}},
        {"비삼광", {}},
        {"삼광", {}},
        {"고도리", {}},
        {"홍단", {}},
        {"청단", {}},
        {"초단", {}},
    };
    return rules;
}

// Count 3 gives "effects/go_3".
std::string GoSprite(int iGoCount) {
    return "effects/go_" + std::to_string(iGoCount);
}

UIScreenEffectManager* PlaceScreenEffects(engine::Entity* canvas, const CombinationTable& table) {
    engine::Entity* root = Stretched("ScreenEffects", canvas);
    auto* sorted = root->AddComponent<engine::Canvas>();
    // Lets this nested canvas use its own sorting order instead of its parent's.
    sorted->setOverrideSorting(true);
    sorted->setSortingOrder(Layout::SORT_ORDER);
    for (const Announced& announced : AnnouncedRules()) {
        CombinationPtr rule = table.Get(announced.rule);
        if (!rule) {
            Zendra::Debug::LogError("ScreenEffects - the announced rule '" + announced.rule + "' is not in " +
                                    CombinationTable::RULE_TABLE);
            // One missing rule costs only its own announcement; the others are still placed.
            continue;
        }
        auto* combi = MakeEffect<UIScreenEffectCombi>("Combi " + announced.rule, root, rule->name(),
                                                      Layout::COMBI_COLOR, Layout::COMBI_SECONDS);
        // The effect compares rule names against this one, and without it would not listen for
        // combinations.
        combi->m_combiCheck = rule;
        for (const std::string& cancel : announced.cancels)
            if (CombinationPtr cancelled = table.Get(cancel)) combi->m_combiCancel.push_back(cancelled);
    }
    // The caption starts empty because OnGo writes the count into it when a go is called.
    auto* go = MakeEffect<UIScreenEffectGo>("Go", root, "", Layout::GO_COLOR, Layout::GO_SECONDS);
    // Has to run before CountImage is added below, while the caption is still the last child.
    go->m_txtCount = go->entity()->children().back()->GetComponent<engine::Label>();
    go->CountImage = Box("CountImage", go->entity(), Layout::GO_PICTURE,
                         {Layout::GO_PICTURE_X, Layout::BAND_Y}, Layout::GO_PICTURE_COLOR);
    // Entry 0 stands for no go; entry n for the n-th.
    for (int i = 0; i <= MAX_GO_COUNT; ++i) go->CountSprite.push_back(i == 0 ? std::string() : GoSprite(i));
    MakeEffect<UIScreenEffectStop>("Stop", root, Defines::Text::STOP, Layout::STOP_COLOR,
                                   Layout::STOP_SECONDS);
    // A plain UIScreenEffect listens to no game event, so the manager is given this one directly
    // through m_effectCleanBoard.
    auto* clean = MakeEffect<UIScreenEffect>("CleanBoard", root, Layout::CLEAN_CAPTION, Layout::CLEAN_COLOR,
                                             Layout::CLEAN_SECONDS);
    auto* manager = root->AddComponent<UIScreenEffectManager>();
    manager->m_effectCleanBoard = clean;
    return manager;
}

}  // namespace Moonfield::ScreenEffectScreens
