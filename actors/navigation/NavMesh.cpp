/*
 * Turns a triangle soup into a Detour mesh with its query and crowd, and holds the one mesh that
 * is active. Build runs Recast's steps in a fixed order, from voxels through filtering, erosion,
 * regions and contours to polygons, which Detour packs into a single tile. A failing step ends the
 * build with null and a reason in `error`. SamplePosition and the agents share one query object,
 * and UpdateCrowd moves the whole crowd, so it guards itself by frame number.
 */
#include "actors/navigation/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace Zendra {

namespace {

// The flag of a polygon of area `area`: a mask of areas is a mask of these flags.
unsigned short AreaFlag(unsigned char area) {
    // The shift wraps at 16 because the flags have 16 bits: area 1 gives 2, and area 17 gives 2 as
    // well.
    return static_cast<unsigned short>(1u << (area & 15));
}

// Owners of Recast's intermediate results, freed however the build ends.
struct BuildParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Recast's free functions accept null, so this also holds when an allocation failed.
    ~BuildParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::shared_ptr<NavMesh>& ActiveMesh() {
    static std::shared_ptr<NavMesh> mesh;
    return mesh;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& s,
                                        std::string* error) {
    if (geometry.triangleCount() == 0) {
        Fail(error, "navigation mesh: no triangles");
        return nullptr;
    }
    // False switches off Recast's own log and timers; failures are reported through `error`
    // instead.
    rcContext context(false);
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole voxels, rounded to the strict side: height and radius up, climb down.
    // With voxels of 0.1, a radius of 0.35 takes 4 cells while a climb of 0.35 allows 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells and Recast wants its area: 8 becomes 64
    // cells and 20 becomes 400.
    config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    config.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Detour accepts at most 6 vertices per polygon; a larger setting makes dtCreateNavMeshData
    // fail further down.
    config.maxVertsPerPoly = s.vertsPerPoly;
    // Recast takes a zero distance as no height sampling, which is what settings below 0.9 give.
    // The default 6 with cells of 0.1 samples every 0.6 units.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    const float* vertices = geometry.vertices().data();
    const int vertexCount = geometry.vertexCount();
    const int* triangles = geometry.triangles().data();
    const int triangleCount = geometry.triangleCount();
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    BuildParts parts;
    auto failed = [&](const char* step) {
        Fail(error, std::string("navigation mesh: ") + step + " failed");
        return nullptr;
    };
    if (!rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return failed("the height field");
    // Zero is Recast's unwalkable area. The marking step changes just the triangles within the
    // slope limit, so walls are still rasterised as obstacles but cannot be walked on.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles,
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount,
                              *parts.solid, config.walkableClimb))
        return failed("rasterising");
    // The filters work on the solid field and so must run before it is compacted. This one makes
    // low steps within the climb walkable again and would undo part of the ledge filter, so it
    // comes first.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                   *parts.compact))
        return failed("the compact height field");
    // Shrinking the area by the agent's radius lets path searches treat an agent as a point: a
    // path along the new border still keeps the body clear of the wall.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact)) return failed("eroding");
    // rcBuildRegions grows its regions from this field, so it has to be computed first.
    if (!rcBuildDistanceField(&context, *parts.compact)) return failed("the distance field");
    if (!rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea))
        return failed("the regions");
    if (!rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *parts.contours))
        return failed("the contours");
    if (!rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys))
        return failed("the polygons");
    if (!rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail))
        return failed("the detail mesh");
    rcPolyMesh& polys = *parts.polys;
    if (polys.npolys == 0) {
        Fail(error, "navigation mesh: nothing walkable");
        return nullptr;
    }
    // Recast's walkable area becomes area 0 with flag 1, so bit 0 of an area mask selects it. The
    // flags must be filled in here, because a query filter rejects a polygon that shares no flag
    // with it.
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] == RC_WALKABLE_AREA) polys.areas[i] = 0;
        polys.flags[i] = AreaFlag(polys.areas[i]);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three are in world units, unlike the voxel counts given to Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return failed("the mesh data");

    // From here on, a failure drops this pointer, and the destructor frees whichever Detour
    // objects exist by then.
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_settings = s;
    mesh->m_polygonCount = polys.npolys;
    mesh->m_mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands the buffer over to the mesh; until then it
    // still belongs to this function, which frees it on failure.
    if (!mesh->m_mesh || dtStatusFailed(mesh->m_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return failed("the mesh");
    }
    mesh->m_query = dtAllocNavMeshQuery();
    // The number caps the nodes of one search; a path search that runs out of them gives a partial
    // path.
    if (!mesh->m_query || dtStatusFailed(mesh->m_query->init(mesh->m_mesh, 2048))) return failed("the query");
    mesh->m_crowd = dtAllocCrowd();
    if (!mesh->m_crowd || !mesh->m_crowd->init(s.maxAgents, s.maxAgentRadius, mesh->m_mesh))
        return failed("the crowd");
    // Filter 0 is the one pathFilter() returns and the agents select, so opening it to all 16
    // flags sets the areas for both.
    mesh->m_crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    return mesh;
}

NavMesh::~NavMesh() {
    // The crowd and the query point into the mesh, so the mesh goes last. Null is accepted, as
    // after a build that stopped halfway.
    dtFreeCrowd(m_crowd);
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) {
    // Agents that joined the previous mesh hold their own reference, so it lives on until they
    // leave it.
    ActiveMesh() = std::move(mesh);
}

const std::shared_ptr<NavMesh>& NavMesh::active() {
    return ActiveMesh();
}

const dtQueryFilter* NavMesh::pathFilter() const {
    return m_crowd->getFilter(0);
}

std::optional<engine::Vector3> NavMesh::SamplePosition(const engine::Vector3& point, float maxDistance,
                                                       int areaMask) const {
    // Written as a negation so that NaN is turned away along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    dtQueryFilter filter;
    // AllAreas, -1, becomes 0xffff and passes any flag; a mask of 0 passes none, so nothing is
    // found.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffff));
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search also succeeds when the box holds no matching polygon, and then leaves the
    // reference at 0.
    if (dtStatusFailed(m_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
        return std::nullopt;
    const engine::Vector3 found(nearest[0], nearest[1], nearest[2]);
    // The search box reaches further than the distance along its diagonals.
    if (engine::Vector3::Distance(found, point) > maxDistance) return std::nullopt;
    return found;
}

void NavMesh::UpdateCrowd(int frame, float deltaTime) {
    // One update moves all agents of the crowd, so a second call in the same frame would move them
    // twice as far. The counter starts at -1, which lets frame 0 through.
    if (frame == m_crowdFrame) return;
    m_crowdFrame = frame;
    if (deltaTime > 0) m_crowd->update(deltaTime, nullptr);
}

}  // namespace Zendra
