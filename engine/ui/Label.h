#pragma once
// A text label of the user interface, as data that the renderer draws: the text, its font, size, colour,
// alignment in its rectangle, line breaking and spacing, bold, an outline and a drop shadow. With rich
// text on, tags colour parts of the text, make them bold or give them their own size.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ImmediateGui.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Label : public Graphic {
public:
    Label() : Graphic(Color::black()) {}

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // None until one is set: the renderer then draws with its default font.
    const std::shared_ptr<const Font>& font() const { return m_font; }
    void setFont(std::shared_ptr<const Font> font) { m_font = std::move(font); }
    // In pixels of the canvas; at least 1.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    // The overlay's alignments, so both kinds of text align alike.
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor alignment) { m_alignment = alignment; }
    // Whether long lines break at the rectangle's width (line breaks in the text always break).
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }
    // The line height as a multiple of the font's.
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing) { m_lineSpacing = spacing; }
    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    // An outline of `width` canvas pixels around every glyph (0: none), in its own colour.
    int outlineWidth() const { return m_outlineWidth; }
    Color outlineColor() const { return m_outlineColor; }
    void setOutline(int width, const Color& color) {
        m_outlineWidth = width < 0 ? 0 : width;
        m_outlineColor = color;
    }
    // A copy of the text under it, moved by `offset` canvas pixels (y up), in its own colour; an alpha of
    // 0 draws none.
    Vector2 shadowOffset() const { return m_shadowOffset; }
    Color shadowColor() const { return m_shadowColor; }
    void setShadow(const Vector2& offset, const Color& color) {
        m_shadowOffset = offset;
        m_shadowColor = color;
    }
    bool supportRichText() const { return m_richText; }
    void setSupportRichText(bool value) { m_richText = value; }

    // What the renderer draws: the text in colour runs (one run in the label's colour without rich text).
    std::vector<TextRun> Runs() const;

private:
    std::string m_text;
    std::shared_ptr<const Font> m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_bold = false;
    int m_outlineWidth = 0;
    Color m_outlineColor = Color::black();
    Vector2 m_shadowOffset{1, -1};
    Color m_shadowColor{0, 0, 0, 0};
};

}  // namespace engine
