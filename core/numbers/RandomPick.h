#pragma once
// A weighted list that picks its entries at random: an entry's chance is its weight over the total.
// The draw is uniform over [0, total], both ends possible, from the shared random source.
#include "core/numbers/PropotionalValueGroup.h"
#include "engine/math/Random.h"

namespace Zendra {

template <class T, class TRandom>
class RandomPick : public PropotionalValueGroup<T, TRandom> {
public:
    // An entry whose band holds the draw; a draw of exactly 0 gives the first present entry whatever
    // its weight. nullptr for an absent or empty list.
    TRandom* Pick() {
        if (!this->listValues()) return nullptr;
        return this->GetValueInfo(this->IndexAt(Draw(this->totalProportion()), -1));
    }
    // Pick's value, or T's default when there is no entry.
    T PickValue() {
        TRandom* entry = Pick();
        return entry ? entry->value() : T{};
    }
    // -1 for an absent or empty list.
    int PickIndex() {
        const auto* list = this->listValues();
        if (!list || list->empty()) return -1;
        return this->IndexAt(Draw(this->totalProportion()), 0);
    }

protected:
    // Where the walk over the bands stops; any uniform draw over [0, fTotal] serves.
    virtual float Draw(float fTotal) { return engine::Random::Range(0.0f, fTotal); }
};

}  // namespace Zendra
