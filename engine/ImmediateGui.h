#pragma once
// The immediate-mode overlay: drawers registered by components run once per pass and draw labels by
// calling Label; a pass records what was drawn, which the window renders over the scene and tests read.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 0;  // 0: the renderer's default size
    Color textColor = Color::white();
};

class ImmediateGui {
public:
    using Drawer = std::function<void()>;

    struct DrawnLabel {
        Rect rect;
        std::string text;
        GuiStyle style;
    };

    // Adds a drawer, run in the order added; the id removes it. A null drawer is refused (0).
    static int AddDrawer(Drawer drawer);
    static void RemoveDrawer(int id);

    // Runs one pass: forgets the labels of the last one, then runs every drawer. A drawer that throws is
    // logged and the pass goes on.
    static void RunPass();
    // What the last pass drew, in drawing order.
    static const std::vector<DrawnLabel>& drawnLabels();

    // Draws a label; called by drawers during a pass.
    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
};

}  // namespace engine
