/*
 * Turns item n by minus n units, so a wheel turned by plus n units brings it to zero.
 */
#include "screens/framework/spinners/UIRotationalSpinItem.h"

namespace Zendra {

void UIRotationalSpinItem::Initialize(int newIndex, float newRotUnit) {
    if (engine::Transform* own = transform())
        own->setLocalEulerAngles({0, 0, -static_cast<float>(newIndex) * newRotUnit});
}

}  // namespace Zendra
