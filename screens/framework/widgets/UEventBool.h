#pragma once
// A user-interface event with one bool, for listeners placed when a scene is built.
#include "engine/ui/SceneEvent.h"

namespace Zendra {

using UEventBool = engine::SceneEvent<bool>;

}  // namespace Zendra
