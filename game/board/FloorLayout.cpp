/*
 * Turns the JSON text of a floor layout into checked data and then into space entities. Build runs
 * the whole path: Load reads the text, Parse converts and checks it, and Place creates the
 * entities. A failure in Load or Parse logs an error and yields no layout, so Build never places
 * spaces from a layout that was only partly accepted.
 */
#include "game/board/FloorLayout.h"

#include <cmath>

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "engine/math/Vector2Json.h"
#include "engine/text/JsonRecord.h"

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

bool InRange(engine::Vector2 v) {
    // Both limits are inclusive, so a coordinate of exactly 10000 passes. A NaN coordinate fails,
    // because a comparison with NaN is false.
    return std::fabs(v.x) <= FloorLayout::MAX_COORDINATE && std::fabs(v.y) <= FloorLayout::MAX_COORDINATE;
}

// Returns nullopt itself so that a check in Parse can log its reason and leave in one return
// statement.
std::nullopt_t Refuse(const std::string& source, const std::string& what) {
    Zendra::Debug::LogErrorFormat("FloorLayout: layout '{0}' is refused: {1}", source, what);
    return std::nullopt;
}

}  // namespace

std::optional<FloorLayout> FloorLayout::Load(const std::string& path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Zendra::Debug::LogErrorFormat("FloorLayout: layout '{0}' is missing", path);
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::optional<FloorLayout> FloorLayout::Parse(const std::string& text, const std::string& source) {
    std::string error;
    const std::optional<FloorRecord> record = engine::JsonRecord::FromJson<FloorRecord>(text, &error);
    if (!record) {
        Zendra::Debug::LogErrorFormat("FloorLayout: layout '{0}' is malformed: {1}", source, error);
        return std::nullopt;
    }
    // The count is checked before the spaces are walked, so an oversized list is refused without
    // filling a layout from it.
    if (record->m_lstSpaces.size() > MAX_SPACES)
        return Refuse(source, "it has " + std::to_string(record->m_lstSpaces.size()) + " spaces, more than " +
                                  std::to_string(MAX_SPACES));
    if (!InRange(record->m_vStackOffset) || !InRange(record->m_vThrowOffset))
        return Refuse(source, "an offset lies out of range");
    FloorLayout layout;
    layout.m_vStackOffset = record->m_vStackOffset;
    layout.m_vThrowOffset = record->m_vThrowOffset;
    int regular = 0;
    for (std::size_t i = 0; i < record->m_lstSpaces.size(); ++i) {
        const SpaceRecord& space = record->m_lstSpaces[i];
        if (!InRange(space.m_vPosition))
            return Refuse(source, "space " + std::to_string(i) + " lies out of range");
        // Only regular spaces count towards the minimum: 15 spaces with 4 temporary ones among
        // them give 11.
        regular += space.m_bTemporarySpace ? 0 : 1;
        layout.m_lstSpaces.push_back({space.m_vPosition, space.m_bTemporarySpace});
    }
    if (regular < MIN_REGULAR_SPACES)
        return Refuse(source, "it has " + std::to_string(regular) + " regular spaces, fewer than " +
                                  std::to_string(MIN_REGULAR_SPACES));
    return layout;
}

std::vector<CardOpenSpace*> FloorLayout::Place(engine::Entity* floor) const {
    std::vector<CardOpenSpace*> spaces;
    for (std::size_t i = 0; i < m_lstSpaces.size(); ++i) {
        const Space& record = m_lstSpaces[i];
        engine::Entity* made = engine::Entity::Create("CardOpenSpace_" + std::to_string(i), floor);
        made->transform()->setLocalPosition({record.m_vPosition.x, record.m_vPosition.y, 0});
        engine::Entity* held = engine::Entity::Create("Throw", made);
        // The held point is a child of the space, so its offset is relative to that space: with no
        // rotation or scale, a space at (100, 50) and an offset of (0, 20) put the point at (100,
        // 70) on the floor.
        held->transform()->setLocalPosition({m_vThrowOffset.x, m_vThrowOffset.y, 0});
        auto* space = made->AddComponent<CardOpenSpace>();
        space->setStackOffset(m_vStackOffset);
        space->setTemporarySpace(record.m_bTemporarySpace);
        space->setThrowTransform(held->transform());
        spaces.push_back(space);
    }
    return spaces;
}

std::vector<CardOpenSpace*> FloorLayout::Build(engine::Entity* floor, const std::string& path) {
    const std::optional<FloorLayout> layout = Load(path);
    return layout ? layout->Place(floor) : std::vector<CardOpenSpace*>{};
}

}  // namespace Moonfield
