#pragma once
// A picture of the user interface, as data that the renderer draws: a sprite by name, tinted by a colour.
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Image : public Component {
public:
    Color color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }
    // The sprite's resource name; empty draws a plain rectangle in the colour.
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string sprite) { m_sprite = std::move(sprite); }

private:
    Color m_color = Color::white();
    std::string m_sprite;
};

}  // namespace engine
