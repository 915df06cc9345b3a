#pragma once
// The game's popups, questions of a hand and money and level popups, placed on the game scene's canvas.
namespace engine {
class Entity;
}

namespace Moonfield::GamePopups {

// Makes every popup of the hand under `canvas`, each hidden until the game asks for it.
void Place(engine::Entity* canvas);

}  // namespace Moonfield::GamePopups
