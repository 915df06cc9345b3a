#pragma once
// The small pieces the framework's and the online screens are built from, in canvas units: stretched and
// centred rectangles, texts, coloured buttons with a caption, and a popup root on a canvas of its own over
// the board with a blocker that keeps the pointer from what lies beneath.
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Zendra::PopupParts {

inline constexpr engine::Color BLOCKER{0, 0, 0, 0.6f};
inline constexpr engine::Color PANEL_COLOR{0.97f, 0.95f, 0.89f, 1};
inline constexpr engine::Color TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
inline constexpr engine::Color CAPTION_COLOR{1, 1, 1, 1};
inline constexpr engine::Color ACCENT_COLOR{0.86f, 0.27f, 0.2f, 1};
inline constexpr engine::Color QUIET_COLOR{0.35f, 0.35f, 0.38f, 1};

engine::RectTransform* RectOf(engine::Entity* entity);
engine::Entity* Stretched(const char* name, engine::Entity* parent);
engine::Entity* Centred(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at);
// A centred label that lets the pointer through.
engine::Label* Text(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                    int fontSize, engine::Color color = TEXT_COLOR,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with its caption as the first child's label.
engine::Button* MakeButton(const char* name, engine::Entity* parent, engine::Vector2 size, engine::Vector2 at,
                           engine::Color color, const std::string& caption, int fontSize);
engine::Label* CaptionOf(engine::Button* button);
// A stretched root over `parent` on a canvas sorted at `sortOrder`, darkened by the blocker, with a panel
// of `panelSize` in its middle returned through `panel`.
engine::Entity* PopupRoot(const char* name, engine::Entity* parent, int sortOrder, engine::Vector2 panelSize,
                          engine::Entity** panel);

}  // namespace Zendra::PopupParts
