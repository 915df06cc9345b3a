#pragma once
// Finds the floor space of a month among the board's spaces.
#include <vector>

#include "game/board/CardOpenSpace.h"

namespace Moonfield {

class CardOpenSpaceExtension {
public:
    // The first space (empty entries skipped) whose first card has month `iNumber`; 0 finds the first
    // empty space. Null for no list or no match.
    template <class List>
    static CardOpenSpace* GetSpace(const List* openSpaces, int iNumber) {
        if (!openSpaces) return nullptr;
        for (const auto& entry : *openSpaces) {
            CardOpenSpace* space = AsSpace(entry);
            if (space && space->cardNo() == iNumber) return space;
        }
        return nullptr;
    }

private:
    static CardOpenSpace* AsSpace(CardOpenSpace* space) { return space; }
    static CardOpenSpace* AsSpace(const engine::Ref<CardOpenSpace>& space) { return space.get(); }
};

}  // namespace Moonfield
