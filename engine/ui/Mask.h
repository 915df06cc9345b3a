#pragma once
// Clips the drawing of its entity's subtree to the entity's rectangle (its bounds on the screen when the
// rectangle is turned); a mask inside another clips to the overlap of both. The pointer hits nothing of
// the subtree outside the clip, so a scroll view's content that is scrolled away takes no clicks.
#include "engine/Component.h"

namespace engine {

class Mask : public Component {};

}  // namespace engine
