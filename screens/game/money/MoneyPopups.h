#pragma once
// The popups between hands as the scene places them: bankruptcy, the super bet and its tenfold
// announcement, level up, not enough money and the game's pause popup, each with its root hidden.
namespace engine {
class Entity;
}

namespace Moonfield::MoneyPopups {

void Place(engine::Entity* canvas);

}  // namespace Moonfield::MoneyPopups
