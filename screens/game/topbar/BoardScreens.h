#pragma once
// The screens over the board: the top bar and seat counters, the board markers, the screen effects.
namespace engine {
class Entity;
}

namespace Moonfield::BoardScreens {

// Makes the top bar, the seats' counters, the markers and the screen-effect queue under `canvas`.
void Place(engine::Entity* canvas);

}  // namespace Moonfield::BoardScreens
