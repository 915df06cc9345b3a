/*
 * Drops the pause popup's time-out unless PlayBoard reports play under way.
 */
#include "screens/game/money/UIPopupPauseGostop.h"

#include "game/board/PlayBoard.h"

namespace Moonfield {

void UIPopupPauseGostop::OnTimeOut() {
    if (PlayBoard::isPlaying()) Zendra::UIPopupPause::OnTimeOut();
}

}  // namespace Moonfield
