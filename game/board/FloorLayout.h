#pragma once
// The floor's spaces as the shipped layout (game/floor_spaces.json) places them: the regular spaces and
// the temporary ones that the deal fills and then merges, each with its stack offset and held point.
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "game/board/CardOpenSpace.h"

namespace Moonfield {

class FloorLayout {
public:
    static constexpr const char* FLOOR_TABLE = "game/floor_spaces.json";

    // Makes the spaces under `floor`, in the layout's order; empty (with an error log) when the layout is
    // missing or malformed.
    static std::vector<CardOpenSpace*> Build(engine::Entity* floor, const std::string& path = FLOOR_TABLE);
};

}  // namespace Moonfield
