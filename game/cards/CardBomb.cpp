/*
 * Passes an admitted touch on as a throw request, whatever the hint state.
 */
#include "game/cards/CardBomb.h"

#include "game/play/PlayManager.h"

namespace Moonfield {

void CardBomb::OnClickCard() {
    TouchThrough([this] {
        PlayManager::ReqThrowCard(this);
        return true;
    });
}

}  // namespace Moonfield
