#pragma once
// A text label of the user interface, as data that the renderer draws: the text, its font and colour.
#include <memory>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

class Label : public Component {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // None until one is set: the renderer then draws with its default font.
    const std::shared_ptr<const Font>& font() const { return m_font; }
    void setFont(std::shared_ptr<const Font> font) { m_font = std::move(font); }
    Color color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

private:
    std::string m_text;
    std::shared_ptr<const Font> m_font;
    Color m_color = Color::black();
};

}  // namespace engine
