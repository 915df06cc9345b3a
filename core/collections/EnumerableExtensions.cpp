/*
 * Advances several routines in lockstep, one pass per call or as one routine repeating the pass.
 */
#include "core/collections/EnumerableExtensions.h"

#include <stdexcept>

namespace Zendra {

bool EnumerableExtensions::MoveNext(const std::vector<engine::Routine*>* enumerators) {
    if (!enumerators) throw std::invalid_argument("enumerators");
    bool more = false;
    for (engine::Routine* routine : *enumerators) {
        if (!routine) throw std::invalid_argument("enumerators");
        // The step stays left of ||: swapped, short-circuiting would skip routines after the first
        // unfinished one.
        more = routine->MoveNext() || more;
    }
    return more;
}

engine::Routine EnumerableExtensions::CoWaitEnumerators(const std::vector<engine::Routine*>* enumerators) {
    while (MoveNext(enumerators)) co_yield nullptr;
}

}  // namespace Zendra
