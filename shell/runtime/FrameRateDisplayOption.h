#pragma once
// The look of the frames-per-second label: where it sits, its size, colour and number format. The
// rectangle and style are taken on the first display and kept.
#include <optional>
#include <string>

#include "engine/ImmediateGui.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Zendra {

class FrameRateDisplayOption {
public:
    engine::TextAnchor m_textAnchor = engine::TextAnchor::UpperLeft;
    int m_iFontSize = 100;
    engine::Color m_color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // At most one decimal digit, no trailing zero: 59.94 shows as "59.9 fps", 60 as "60 fps".
    std::string m_format = "0.# fps";

    // The whole screen.
    static engine::Rect GetRect();
    static engine::GuiStyle GetStyle(engine::TextAnchor anchor, int fontSize, const engine::Color& color);
    engine::GuiStyle GetStyle() const { return GetStyle(m_textAnchor, m_iFontSize, m_color); }

    // Draws the value in the overlay pass under way. A format the number formatting does not accept
    // draws the plain number.
    void DisplayFps(float fps);

private:
    engine::Rect m_rect;
    std::optional<engine::GuiStyle> m_style;
};

}  // namespace Zendra
