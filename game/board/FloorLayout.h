#pragma once
// The floor's spaces as the shipped layout (game/floor_spaces.json) places them: the regular spaces and
// the temporary ones that the deal fills and then merges, each with its stack offset and held point.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/math/Vector2.h"
#include "game/board/CardOpenSpace.h"
#include "game/defines/Defines.h"

namespace Moonfield {

class FloorLayout {
public:
    static constexpr const char* FLOOR_TABLE = "game/floor_spaces.json";
    // A floor has a regular space for every month, so a card always finds a space to land on.
    static constexpr int MIN_REGULAR_SPACES = Defines::Card::Count::MAX_CARD_NUMBER;
    static constexpr std::size_t MAX_SPACES = 64;
    // Positions and offsets lie within this many canvas units of the floor's centre.
    static constexpr float MAX_COORDINATE = 10000;

    struct Space {
        engine::Vector2 m_vPosition;
        bool m_bTemporarySpace = false;
    };

    engine::Vector2 m_vStackOffset;
    engine::Vector2 m_vThrowOffset;
    std::vector<Space> m_lstSpaces;

    // Reads the layout. An accepted layout is complete: at least MIN_REGULAR_SPACES regular spaces, at
    // most MAX_SPACES in all, every position and offset within MAX_COORDINATE. Otherwise none, with an
    // error log naming the file (missing, a folder, malformed, out of range).
    static std::optional<FloorLayout> Load(const std::string& path = FLOOR_TABLE);
    // The same from the layout's text; `source` names it in log lines.
    static std::optional<FloorLayout> Parse(const std::string& text, const std::string& source);

    // Makes the spaces under `floor`, in the layout's order.
    std::vector<CardOpenSpace*> Place(engine::Entity* floor) const;
    // Loads the layout and places its spaces; empty when it does not load.
    static std::vector<CardOpenSpace*> Build(engine::Entity* floor, const std::string& path = FLOOR_TABLE);
};

}  // namespace Moonfield
