#pragma once
// A navigation mesh built from a level's triangles (Recast), with its queries and the crowd that moves
// the agents on it (Detour). The scene makes one mesh the active one; agents walk on the mesh that was
// active when they were enabled. The crowd advances once a frame, whichever agent asks first.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "actors/navigation/NavGeometry.h"
#include "actors/navigation/NavMeshSettings.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace Zendra {

class NavMesh {
public:
    // Every area.
    static constexpr int AllAreas = -1;

    // None, with the reason in `error`, when the triangles give no walkable polygon.
    static std::shared_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static void SetActive(std::shared_ptr<NavMesh> mesh);
    static const std::shared_ptr<NavMesh>& active();

    // The nearest point on the mesh within `maxDistance` of `point`, among the areas of `areaMask`.
    std::optional<engine::Vector3> SamplePosition(const engine::Vector3& point, float maxDistance,
                                                  int areaMask = AllAreas) const;
    int polygonCount() const { return m_polygonCount; }
    const NavMeshSettings& settings() const { return m_settings; }

    // Advances the crowd by `deltaTime`, once per frame number.
    void UpdateCrowd(int frame, float deltaTime);

    dtNavMesh* detourMesh() const { return m_mesh; }
    dtNavMeshQuery* query() const { return m_query; }
    dtCrowd* crowd() const { return m_crowd; }
    // The filter of the crowd's paths: every area.
    const dtQueryFilter* pathFilter() const;

private:
    NavMesh() = default;

    NavMeshSettings m_settings;
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    dtCrowd* m_crowd = nullptr;
    int m_polygonCount = 0;
    int m_crowdFrame = -1;
};

}  // namespace Zendra
