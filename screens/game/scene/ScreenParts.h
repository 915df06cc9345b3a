#pragma once
// The pieces every game screen is built from: full-screen and centred rectangles, texts, plain buttons
// whose click runs a member of a placed component, and a screen root on a sorted canvas of its own.
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"

namespace Moonfield::ScreenParts {

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color DARK_TEXT{0.12f, 0.1f, 0.08f, 1};
constexpr engine::Color PANEL{0.97f, 0.95f, 0.89f, 1};
constexpr engine::Color BLOCKER{0, 0, 0, 0.6f};
constexpr engine::Color ACCENT{0.86f, 0.27f, 0.2f, 1};
constexpr engine::Color MUTED{0.35f, 0.35f, 0.38f, 1};

engine::RectTransform* RectOf(engine::Entity* entity);
// Fills its parent.
engine::Entity* Stretched(const std::string& name, engine::Entity* parent);
// `size` centred on the parent's centre, moved by `at`.
engine::Entity* Centred(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                        engine::Vector2 at);
// A plain coloured panel.
engine::Entity* Panel(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                      engine::Vector2 at, engine::Color color);
// A centred text that lets the pointer through.
engine::Label* Text(const std::string& name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                    int fontSize, engine::Color color, const std::string& text = "");
// A coloured button with a caption; `onClick` runs on every click.
engine::Button* MakeButton(const std::string& name, engine::Entity* parent, engine::Vector2 size,
                           engine::Vector2 at, engine::Color color, const std::string& caption,
                           engine::SceneAction<> onClick);
// A full-screen root on a canvas sorted at `sortOrder`, over a blocker when `bBlock`.
engine::Entity* ScreenRoot(const std::string& name, engine::Entity* parent, int sortOrder, bool bBlock);

}  // namespace Moonfield::ScreenParts
