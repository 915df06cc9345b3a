#include "engine/render/SpriteBook.h"

namespace engine {

const SpriteBook::Paint& SpriteBook::Find(const std::string& name) {
    auto found = m_paints.find(name);
    if (found != m_paints.end()) return found->second;
    Paint paint;
    for (const Resolver& resolver : m_resolvers)
        if ((paint = resolver(name))) break;
    return m_paints.emplace(name, std::move(paint)).first->second;
}

}  // namespace engine
