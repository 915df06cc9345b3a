#include "game/board/FloorLayout.h"

#include <optional>

#include "engine/io/JsonResource.h"
#include "engine/math/Vector2Json.h"

namespace Moonfield {

namespace {

struct SpaceRecord {
    engine::Vector2 m_vPosition;
    bool m_bTemporarySpace = false;
};
JSON_FIELDS(SpaceRecord, m_vPosition, m_bTemporarySpace)

struct FloorRecord {
    engine::Vector2 m_vStackOffset{1, 1};
    engine::Vector2 m_vThrowOffset;
    std::vector<SpaceRecord> m_lstSpaces;
};
JSON_FIELDS(FloorRecord, m_vStackOffset, m_vThrowOffset, m_lstSpaces)

}  // namespace

std::vector<CardOpenSpace*> FloorLayout::Build(engine::Entity* floor, const std::string& path) {
    std::vector<CardOpenSpace*> spaces;
    const std::optional<FloorRecord> layout = engine::LoadJsonResource<FloorRecord>(path, "FloorLayout");
    if (!layout) return spaces;
    for (std::size_t i = 0; i < layout->m_lstSpaces.size(); ++i) {
        const SpaceRecord& record = layout->m_lstSpaces[i];
        engine::Entity* made = engine::Entity::Create("CardOpenSpace_" + std::to_string(i), floor);
        made->transform()->setLocalPosition({record.m_vPosition.x, record.m_vPosition.y, 0});
        engine::Entity* held = engine::Entity::Create("Throw", made);
        held->transform()->setLocalPosition({layout->m_vThrowOffset.x, layout->m_vThrowOffset.y, 0});
        auto* space = made->AddComponent<CardOpenSpace>();
        space->setStackOffset(layout->m_vStackOffset);
        space->setTemporarySpace(record.m_bTemporarySpace);
        space->setThrowTransform(held->transform());
        spaces.push_back(space);
    }
    return spaces;
}

}  // namespace Moonfield
