#include "screens/game/topbar/BoardScreens.h"

#include <optional>

#include "core/log/DebugEmpty.h"
#include "game/board/PlayBoard.h"
#include "game/scoring/CombinationTable.h"
#include "screens/game/effects/ScreenEffectScreens.h"
#include "screens/game/markers/MarkerScreens.h"
#include "screens/game/topbar/TopBarScreens.h"

namespace Moonfield::BoardScreens {

void Place(engine::Entity* canvas) {
    if (!canvas) return;
    // The board placed on this canvas (it may not have woken yet), else the running one.
    PlayBoard* board = canvas->GetComponentInChildren<PlayBoard>(true);
    if (!board) board = PlayBoard::instance();
    if (!board)
        Zendra::Debug::LogWarning("BoardScreens - no board is placed: the seats and markers are left out");
    std::optional<CombinationTable> table = CombinationTable::Load();
    // Seats and top bar over the board, the markers over the piles, then the announcements and the
    // pile detail, each of the last two on a canvas sorted over the board's buttons.
    if (board) {
        TopBarScreens::PlaceSeat(canvas, board->enemyDeck());
        TopBarScreens::PlaceSeat(canvas, board->playerDeck());
    }
    TopBarScreens::PlaceTopBar(canvas);
    if (board && table) {
        MarkerScreens::PlaceMarkers(canvas, board->enemyDeck(), *table);
        MarkerScreens::PlaceMarkers(canvas, board->playerDeck(), *table);
    }
    if (table) ScreenEffectScreens::PlaceScreenEffects(canvas, *table);
    MarkerScreens::PlaceDeckDetail(canvas);
}

}  // namespace Moonfield::BoardScreens
