#pragma once
// Operations on the entities of components: activation of many, one active entry of a list, and the
// removal of every child at once.
#include <type_traits>

#include "core/components/ComponentExtensions.h"
#include "core/components/EntityExtensions.h"
#include "engine/Component.h"

namespace Zendra {

class BehaviourExtensions {
public:
    template <class Seq>
    static void SetActiveAll(const Seq* components, bool bActive) {
        if (!components) return;
        for (const auto& component : *components)
            ComponentExtensions::SafeSetActive(detail::RawObject(component), bActive);
    }
    template <class Seq>
        requires(!std::is_pointer_v<Seq>)
    static void SetActiveAll(const Seq& components, bool bActive) {
        SetActiveAll(&components, bActive);
    }

    // The entity of the entry at `iIndex` active, every other one inactive.
    template <class Seq>
    static void SetActiveIndex(const Seq* components, int iIndex) {
        if (!components) return;
        int index = 0;
        for (const auto& element : *components) {
            if (auto* component = detail::RawObject(element)) ComponentExtensions::SafeSetActive(component, index == iIndex);
            ++index;
        }
    }
    template <class Seq>
        requires(!std::is_pointer_v<Seq>)
    static void SetActiveIndex(const Seq& components, int iIndex) {
        SetActiveIndex(&components, iIndex);
    }

    // Destroys every child entity of the component's transform and detaches them all, so that the
    // child count is 0 at once, before the destroyed children disappear at the end of the frame.
    static void SafeDestroyChildren(const engine::Component* component);
};

}  // namespace Zendra
