#include "game/play/PlayManager.h"

namespace Moonfield {

void PlayManager::ReqThrowCard(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcThrowCard(card);
}

void PlayManager::ReqShake(ICard* card) {
    if (PlayManager* manager = Instance()) manager->ProcShake(card);
}

}  // namespace Moonfield
