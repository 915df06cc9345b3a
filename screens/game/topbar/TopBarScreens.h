#pragma once
// The top bar and the seat displays as the board's scene places them; every layout number and colour of
// them is in TopBarScreens.cpp.
namespace engine {
class Entity;
}

namespace Moonfield {

class UIPlayBoard;
class UIUserDeck;
class UserDeck;

namespace TopBarScreens {

// The bar along the top of `canvas` (level, bet, super-bet multiplier and gauges, record).
UIPlayBoard* PlaceTopBar(engine::Entity* canvas);
// The display of `deck`'s seat: money, score, go/shake/ppeok counters and the detail button; the
// player's seat above its pile, the computer's below its own. None without a pile.
UIUserDeck* PlaceSeat(engine::Entity* canvas, UserDeck* deck);

}  // namespace TopBarScreens
}  // namespace Moonfield
