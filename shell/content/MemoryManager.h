#pragma once
// The scene's placeholder for the memory scopes: a component with nothing to do, since the scopes are
// driven by the loading scene through MemoryScope's class-level operations.
#include "engine/Component.h"

namespace Zendra {

class MemoryManager : public engine::Component {};

}  // namespace Zendra
