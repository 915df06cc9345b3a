#pragma once
// An item placed around a reward wheel: turned to its sector's angle.
#include "core/behaviours/CachedBehaviour.h"

namespace Zendra {

class UIRotationalSpinItem : public CachedBehaviour {
public:
    virtual void Initialize(int newIndex, float newRotUnit);
};

}  // namespace Zendra
