/*
 * Works out what an entity asks of its layout on one axis. The group's measurement is taken first
 * and the layout element then overrides it value by value, so an element may set only a minimum
 * and leave the rest to the group.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

LayoutSizes LayoutSizesOf(const Entity& entity, int axis) {
    LayoutSizes sizes;
    // Measure calls back into this function for the group's children, so nested groups are
    // measured from the innermost outwards.
    if (auto* group = entity.GetComponent<LayoutGroup>(); group && group->enabled())
        sizes = group->Measure(axis);
    if (auto* element = entity.GetComponent<LayoutElement>(); element && element->enabled()) {
        const bool width = axis == 0;
        const float min = width ? element->minWidth() : element->minHeight();
        const float preferred = width ? element->preferredWidth() : element->preferredHeight();
        const float flexible = width ? element->flexibleWidth() : element->flexibleHeight();
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // A plain child with only a minimum of 50 therefore also prefers 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace engine
