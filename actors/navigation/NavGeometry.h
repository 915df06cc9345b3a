#pragma once
// The triangles a navigation mesh is built from: a level's floors and obstacles as one triangle soup,
// y up. Walkable faces point up (counter-clockwise seen from above).
#include <vector>

#include "engine/math/Vector3.h"

namespace Zendra {

class NavGeometry {
public:
    void AddTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    // A flat rectangle at height `y` from (minX, minZ) to (maxX, maxZ), facing up.
    void AddFloor(float minX, float minZ, float maxX, float maxZ, float y = 0);
    // An axis-aligned box: its top faces up (walkable where an agent fits), its sides are walls.
    void AddBox(const engine::Vector3& min, const engine::Vector3& max);

    const std::vector<float>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(m_triangles.size() / 3); }

private:
    int AddVertex(const engine::Vector3& v);
    // Two triangles a-b-c and a-c-d.
    void AddQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d);

    std::vector<float> m_vertices;
    std::vector<int> m_triangles;
};

}  // namespace Zendra
