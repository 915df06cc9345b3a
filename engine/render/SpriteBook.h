#pragma once
// The pictures the renderer draws for sprite names, painted in code rather than loaded from art: a
// painter registered under a name, or one a resolver makes for a family of names (such as the cards').
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Painter;

class SpriteBook {
public:
    // Paints the sprite into a screen rectangle, every colour multiplied by the tint.
    using Paint = std::function<void(Painter&, const Rect&, const Color& tint)>;
    // The painter of a name, or an empty one when the name is not the resolver's.
    using Resolver = std::function<Paint(const std::string& name)>;

    void Register(const std::string& name, Paint paint) { m_paints[name] = std::move(paint); }
    void AddResolver(Resolver resolver) { m_resolvers.push_back(std::move(resolver)); }

    // The painter of a name; empty for a name nobody paints (the answer is kept, so each name is
    // resolved once).
    const Paint& Find(const std::string& name);

private:
    std::unordered_map<std::string, Paint> m_paints;
    std::vector<Resolver> m_resolvers;
};

}  // namespace engine
