#pragma once
// Hides, when it wakes, an object meant for another platform (the desktop counts as Android).
#include "engine/Component.h"

namespace Zendra {

class PlatformSwitch : public engine::Component {
public:
    enum class Kind { Global = 0, Android = 1, IOS = 2 };
    Kind ActivateKind = Kind::Global;

protected:
    void Awake() override;
};

}  // namespace Zendra
