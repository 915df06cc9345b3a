#pragma once
// The animation player of an entity. For now it carries only its enabled flag, which components use to
// hold an animation back and let it run later.
#include "engine/Component.h"

namespace engine {

class Animator : public Component {};

}  // namespace engine
