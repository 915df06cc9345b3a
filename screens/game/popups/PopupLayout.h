#pragma once
// The layout of the game's popups in canvas units, and the pieces they are built from: a component's
// holder that stays active (so the popup starts and subscribes) with its root hidden over a blocker, a
// centred panel, its texts, buttons and card slots. Every layout number of the game's popups is here.
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/cards/CardSelection.h"

namespace Moonfield::PopupLayout {

constexpr engine::Color BLOCKER{0, 0, 0, 0.6f};
constexpr engine::Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
constexpr engine::Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
constexpr engine::Color MONEY_COLOR{0.8f, 0.15f, 0.1f, 1};
constexpr engine::Color CAPTION_COLOR{1, 1, 1, 1};
constexpr engine::Color YES_COLOR{0.86f, 0.27f, 0.2f, 1};
constexpr engine::Color NO_COLOR{0.25f, 0.35f, 0.6f, 1};
constexpr engine::Color MARK_COLOR{0.95f, 0.75f, 0.1f, 1};
constexpr engine::Vector2 PANEL{600, 420};
constexpr engine::Vector2 WIDE_PANEL{660, 560};
constexpr engine::Vector2 TEXT{560, 56};
constexpr engine::Vector2 MESSAGE{560, 150};
constexpr engine::Vector2 BUTTON{220, 80};
constexpr engine::Vector2 CARD{90, 140};
constexpr float CARD_GAP = 10;
constexpr float TITLE_Y = 150;
constexpr float MESSAGE_Y = 40;
constexpr float MONEY_Y = -50;
constexpr float CARDS_Y = 30;
constexpr float BUTTON_Y = -145;
constexpr float BUTTON_X = 140;
constexpr int TITLE_FONT = 32;
constexpr int TEXT_FONT = 26;
constexpr int BUTTON_FONT = 28;
// Over the board and the hand's screens, under the framework's popups.
constexpr int POPUP_SORT_ORDER = 60;

// An active holder stretched over `parent` for the popup's component, and under it the popup's root
// (a blocker over the screen) left hidden. The panel is returned through `panel`.
engine::Entity* Holder(const std::string& name, engine::Entity* parent, engine::Entity** root,
                       engine::Entity** panel, engine::Vector2 size = PANEL);
engine::Label* Text(const char* name, engine::Entity* parent, engine::Vector2 size, float y, int font,
                    engine::Color color, const std::string& text = "");
engine::Button* MakeButton(const char* name, engine::Entity* parent, engine::Vector2 at, engine::Color color,
                           const std::string& caption);
engine::Entity* Box(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                    engine::Color color);
// `count` card slots in a row centred at `y`.
std::vector<CardSelection> CardSlots(engine::Entity* parent, int count, float y);

}  // namespace Moonfield::PopupLayout
