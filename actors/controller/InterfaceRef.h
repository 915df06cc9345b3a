#pragma once
// A handle to an actor interface (a controller, a movement, a camera subject) that reads as none once the
// engine object behind it is destroyed, as the engine's own handles do. An interface implemented by
// something that is no engine object is held as a plain pointer.
#include <memory>

#include "engine/Object.h"

namespace Zendra {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* target) : m_target(target) {
        if (auto* object = dynamic_cast<const engine::Object*>(target)) m_life = object->life();
    }

    I* get() const {
        if (m_life && !engine::IsAlive(m_life)) return nullptr;
        return m_target;
    }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    I* m_target = nullptr;
    std::shared_ptr<engine::ObjectLife> m_life;
};

}  // namespace Zendra
