#pragma once
// The small level the navigation tests walk on: a 10 x 10 floor around the origin, a wall across it at
// x = 0 from z = -3 to the far edge (the way round is past z = -3), and a platform 1.5 high that no agent
// can climb onto (its top is an island of the mesh).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/navigation/NavGeometry.h"
#include "actors/navigation/NavMesh.h"

namespace testing_support {

inline Zendra::NavGeometry TestLevelGeometry() {
    Zendra::NavGeometry level;
    level.AddFloor(-5, -5, 5, 5);
    level.AddBox({-0.5f, 0, -3}, {0.5f, 1.5f, 5});
    level.AddBox({-4.5f, 0, 1.5f}, {-1.5f, 1.5f, 4.5f});
    return level;
}

// The level's mesh, made the active one while the test runs.
class ActiveTestLevel {
public:
    ActiveTestLevel() {
        std::string error;
        mesh = Zendra::NavMesh::Build(TestLevelGeometry(), Zendra::NavMeshSettings{}, &error);
        EXPECT_NE(mesh, nullptr) << error;
        Zendra::NavMesh::SetActive(mesh);
    }
    ~ActiveTestLevel() { Zendra::NavMesh::SetActive(nullptr); }

    std::shared_ptr<Zendra::NavMesh> mesh;
};

}  // namespace testing_support
