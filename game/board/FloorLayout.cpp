#include "game/board/FloorLayout.h"

#include <optional>

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"

namespace Moonfield {

namespace {

struct PointRecord {
    float x = 0;
    float y = 0;
};
JSON_FIELDS(PointRecord, x, y)

struct SpaceRecord {
    PointRecord m_vPosition;
    bool m_bTemporarySpace = false;
};
JSON_FIELDS(SpaceRecord, m_vPosition, m_bTemporarySpace)

struct FloorRecord {
    PointRecord m_vStackOffset{1, 1};
    PointRecord m_vThrowOffset;
    std::vector<SpaceRecord> m_lstSpaces;
};
JSON_FIELDS(FloorRecord, m_vStackOffset, m_vThrowOffset, m_lstSpaces)

}  // namespace

std::vector<CardOpenSpace*> FloorLayout::Build(engine::Entity* floor, const std::string& path) {
    std::vector<CardOpenSpace*> spaces;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    std::string error = "missing";
    std::optional<FloorRecord> layout;
    if (text) layout = engine::JsonRecord::FromJson<FloorRecord>(*text, &error);
    if (!layout) {
        Zendra::Debug::LogErrorFormat("FloorLayout: '{0}' cannot be read: {1}", path, error);
        return spaces;
    }
    for (std::size_t i = 0; i < layout->m_lstSpaces.size(); ++i) {
        const SpaceRecord& record = layout->m_lstSpaces[i];
        engine::Entity* made = engine::Entity::Create("CardOpenSpace_" + std::to_string(i), floor);
        made->transform()->setLocalPosition({record.m_vPosition.x, record.m_vPosition.y, 0});
        engine::Entity* held = engine::Entity::Create("Throw", made);
        held->transform()->setLocalPosition({layout->m_vThrowOffset.x, layout->m_vThrowOffset.y, 0});
        auto* space = made->AddComponent<CardOpenSpace>();
        space->setStackOffset({layout->m_vStackOffset.x, layout->m_vStackOffset.y});
        space->setTemporarySpace(record.m_bTemporarySpace);
        space->setThrowTransform(held->transform());
        spaces.push_back(space);
    }
    return spaces;
}

}  // namespace Moonfield
