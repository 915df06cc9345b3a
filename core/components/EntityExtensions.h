#pragma once
// Operations around entities that treat a none entity or sequence as nothing to do: activation, one
// active entry of a list, the text of many labels, and activation that pauses the game clock.
#include <string>
#include <type_traits>

#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Zendra {

namespace detail {

// The object an element of a sequence names: a raw pointer or a handle.
template <class P>
auto* RawObject(const P& element) {
    if constexpr (std::is_pointer_v<P>)
        return element;
    else
        return element.get();
}

}  // namespace detail

class EntityExtensions {
public:
    static void SafeSetActive(engine::Entity* entity, bool bActive) {
        if (entity) entity->SetActive(bActive);
    }

    template <class Seq>
    static void SetActiveAll(const Seq* entities, bool bActive) {
        if (!entities) return;
        for (const auto& entity : *entities) SafeSetActive(detail::RawObject(entity), bActive);
    }
    template <class Seq>
        requires(!std::is_pointer_v<Seq>)
    static void SetActiveAll(const Seq& entities, bool bActive) {
        SetActiveAll(&entities, bActive);
    }

    // The entry at `iIndex` active, every other one inactive; an index outside the list deactivates all.
    template <class Seq>
    static void SetActiveIndex(const Seq* entities, int iIndex) {
        if (!entities) return;
        int index = 0;
        for (const auto& element : *entities) {
            if (auto* entity = detail::RawObject(element)) entity->SetActive(index == iIndex);
            ++index;
        }
    }
    template <class Seq>
        requires(!std::is_pointer_v<Seq>)
    static void SetActiveIndex(const Seq& entities, int iIndex) {
        SetActiveIndex(&entities, iIndex);
    }
    template <class Seq, class E>
        requires std::is_enum_v<E>
    static void SetActiveIndex(const Seq& entities, E value) {
        SetActiveIndex(entities, static_cast<int>(value));
    }

    template <class Seq>
    static void SetTextAll(const Seq* labels, const std::string& newText) {
        if (!labels) return;
        for (const auto& element : *labels)
            if (auto* label = detail::RawObject(element)) label->setText(newText);
    }
    template <class Seq>
        requires(!std::is_pointer_v<Seq>)
    static void SetTextAll(const Seq& labels, const std::string& newText) {
        SetTextAll(&labels, newText);
    }

    // Sets the entity's own active state; a real change to active pauses the game clock once, a real
    // change to inactive resumes it once.
    static void SetActiveWithPause(engine::Entity* entity, bool bActive);
};

}  // namespace Zendra
