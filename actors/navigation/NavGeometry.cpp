/*
 * Collects a level's triangles in two flat arrays, coordinates and vertex indices. Floors, box
 * faces and quads all end in AddTriangle, which stores three vertices of its own per triangle, so
 * corners shared between faces are repeated.
 */
#include "actors/navigation/NavGeometry.h"

namespace Zendra {

int NavGeometry::AddVertex(const engine::Vector3& v) {
    m_vertices.insert(m_vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavGeometry::AddTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    const int ia = AddVertex(a);
    const int ib = AddVertex(b);
    const int ic = AddVertex(c);
    m_triangles.insert(m_triangles.end(), {ia, ib, ic});
}

void NavGeometry::AddQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                          const engine::Vector3& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void NavGeometry::AddFloor(float minX, float minZ, float maxX, float maxZ, float y) {
    // Going from -x to +z first makes the face's normal point up.
    AddQuad({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ});
}

void NavGeometry::AddBox(const engine::Vector3& min, const engine::Vector3& max) {
    AddFloor(min.x, min.z, max.x, max.z, max.y);
    const engine::Vector3 corners[4] = {
        {min.x, 0, min.z}, {max.x, 0, min.z}, {max.x, 0, max.z}, {min.x, 0, max.z}};
    // Each side runs from one corner to the next, the last wrapping round to corner 0, and is
    // wound so that its normal points outward. With the top and no bottom face, a box adds 10
    // triangles.
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3& p = corners[i];
        const engine::Vector3& q = corners[(i + 1) % 4];
        AddQuad({p.x, min.y, p.z}, {p.x, max.y, p.z}, {q.x, max.y, q.z}, {q.x, min.y, q.z});
    }
}

}  // namespace Zendra
