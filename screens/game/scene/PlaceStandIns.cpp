// Empty stand-ins for the two placements the other screens' branches define; removed once they land.
#include "screens/game/popups/GamePopups.h"
#include "screens/game/topbar/BoardScreens.h"

namespace Moonfield {

void GamePopups::Place(engine::Entity*) {}
void BoardScreens::Place(engine::Entity*) {}

}  // namespace Moonfield
