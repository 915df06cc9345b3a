/*
 * Wraps a warning rule's name in a new 0-point result on each call, with no cards, a card list or
 * card IDs.
 */
#include "game/scoring/CombiWarning.h"

namespace Moonfield {

CombiInfoPtr CombiWarning::Info() const {
    return std::make_shared<CombiInfo>(name(), 0, nullptr);
}

CombiInfoPtr CombiWarning::GetCombiInfo(const CardList* listCards, UserDeck*) {
    return std::make_shared<CombiInfo>(name(), 0, listCards);
}

CombiInfoPtr CombiWarning::GetCombiInfo(std::vector<int> setIDs) const {
    return std::make_shared<CombiInfo>(name(), 0, std::move(setIDs));
}

}  // namespace Moonfield
