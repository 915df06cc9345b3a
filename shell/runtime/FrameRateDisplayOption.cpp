/*
 * Draws a frame rate as formatted text through the immediate-mode GUI. The first DisplayFps call
 * fills both the rectangle and the style, and a set m_style marks both as ready for later calls.
 */
#include "shell/runtime/FrameRateDisplayOption.h"

#include "engine/device/DisplaySettings.h"
#include "engine/text/Format.h"

namespace Zendra {

engine::Rect FrameRateDisplayOption::GetRect() {
    return {0.0f, 0.0f, static_cast<float>(engine::DisplaySettings::screenWidth()),
            static_cast<float>(engine::DisplaySettings::screenHeight())};
}

engine::GuiStyle FrameRateDisplayOption::GetStyle(engine::TextAnchor anchor, int fontSize,
                                                  const engine::Color& color) {
    engine::GuiStyle style;
    style.alignment = anchor;
    style.fontSize = fontSize;
    style.textColor = color;
    return style;
}

void FrameRateDisplayOption::DisplayFps(float fps) {
    if (!m_style) {
        m_rect = GetRect();
        m_style = GetStyle();
    }
    std::string text;
    try {
        text = engine::FormatArg(fps).ToString(m_format);
    } catch (const engine::FormatError&) {
        // Only a FormatError leads here, so a bad m_format costs the label its pattern but the
        // number is still drawn.
        text = engine::FormatArg(fps).ToString();
    }
    engine::ImmediateGui::Label(m_rect, text, *m_style);
}

}  // namespace Zendra
