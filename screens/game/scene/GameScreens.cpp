#include "screens/game/scene/GameScreens.h"

#include "screens/game/options/OptionsScreen.h"
#include "screens/game/popups/GamePopups.h"
#include "screens/game/record/RecordScreen.h"
#include "screens/game/results/ResultScreens.h"
#include "screens/game/shell/ShellScreens.h"
#include "screens/game/topbar/BoardScreens.h"

namespace Moonfield::GameScreens {

void Place(engine::Entity* canvas) {
    if (!canvas) return;
    BoardScreens::Place(canvas);
    ShellScreens::PlaceBoardButtons(canvas);
    ShellScreens::PlacePlayMenu(canvas);
    GamePopups::Place(canvas);
    ResultScreens::Place(canvas);
    RecordScreen::Place(canvas);
    OptionsScreen::Place(canvas);
}

}  // namespace Moonfield::GameScreens
