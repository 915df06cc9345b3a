#pragma once
// A picture of the user interface, as data that the renderer draws: a sprite by name with its size in
// pixels, tinted by a colour (its alpha fades it). A sliced picture keeps its borders (in pixels of the
// sprite, drawn one canvas unit each) and stretches its centre; an additive one brightens what is below.
#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };
    enum class Blend { Normal, Additive };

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

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    // The borders a sliced picture keeps; they shrink together when the rectangle is smaller than both.
    RectOffset border() const { return m_border; }
    void setBorder(const RectOffset& border) { m_border = border; }
    Blend blend() const { return m_blend; }
    void setBlend(Blend blend) { m_blend = blend; }

    // Sizes the rectangle to the sprite's own size (between its anchors, as the size beyond their span).
    // Nothing for a sprite without a size or an entity without a rect transform.
    void SetNativeSize();

private:
    std::string m_sprite;
    Vector2 m_nativeSize = Vector2::zero();
    Type m_type = Type::Simple;
    RectOffset m_border;
    Blend m_blend = Blend::Normal;
};

}  // namespace engine
