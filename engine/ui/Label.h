#pragma once
// A text label of the user interface, as data that the renderer draws: the text, its font, size, colour,
// alignment in its rectangle and line breaking. With rich text on, colour tags colour parts of the text.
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
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing) { m_lineSpacing = spacing; }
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
};

}  // namespace engine
