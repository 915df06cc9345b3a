#include "engine/render/SpriteBook.h"

namespace engine {

const SpriteBook::Paint& SpriteBook::Find(const std::string& name) const {
    static const Paint none;
    auto found = m_paints.find(name);
    return found != m_paints.end() ? found->second : none;
}

}  // namespace engine
