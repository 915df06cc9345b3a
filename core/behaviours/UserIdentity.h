#pragma once
// A scene component that marks the player's identity holder; it has no state and does nothing.
#include "engine/Component.h"

namespace Zendra {

class UserIdentity : public engine::Component {
protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace Zendra
