#pragma once
// The pictures the renderer draws for sprite names, painted in code rather than loaded from art: a
// painter registered under each name.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Painter;

class SpriteBook {
public:
    // Paints the sprite into a screen rectangle, every colour multiplied by the tint.
    using Paint = std::function<void(Painter&, const Rect&, const Color& tint)>;

    void Register(const std::string& name, Paint paint) { m_paints[name] = std::move(paint); }

    // The painter of a name; empty for a name nobody paints.
    const Paint& Find(const std::string& name) const;

private:
    std::unordered_map<std::string, Paint> m_paints;
};

}  // namespace engine
