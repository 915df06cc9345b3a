#pragma once
// A picture of the user interface, as data that the renderer draws: a sprite by name with its size in
// pixels, tinted by a colour.
#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    Image() : Graphic(Color::white()) {}

    // The sprite's resource name; empty draws a plain rectangle in the colour.
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string sprite) { m_sprite = std::move(sprite); }
    // The same with the sprite's own size in pixels, which SetNativeSize takes.
    void setSprite(std::string sprite, const Vector2& nativeSize) {
        m_sprite = std::move(sprite);
        m_nativeSize = nativeSize;
    }
    Vector2 nativeSize() const { return m_nativeSize; }

    // Sizes the rectangle to the sprite's own size (between its anchors, as the size beyond their span).
    // Nothing for a sprite without a size or an entity without a rect transform.
    void SetNativeSize();

private:
    std::string m_sprite;
    Vector2 m_nativeSize = Vector2::zero();
};

}  // namespace engine
