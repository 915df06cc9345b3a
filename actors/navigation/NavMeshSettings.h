#pragma once
// How a navigation mesh is built from a level's triangles: the voxel size of the build and the agent it
// is made for (the walkable area keeps the agent's radius from every wall).
namespace Zendra {

struct NavMeshSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    float agentHeight = 2.0f;
    float agentRadius = 0.3f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // In cells: smaller islands are dropped, smaller regions merged into their neighbours.
    float regionMinSize = 8;
    float regionMergeSize = 20;
    float edgeMaxLength = 12;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6;
    float detailSampleMaxError = 1;
    // How many agents walk on the mesh at once, and the largest radius one of them may have.
    int maxAgents = 64;
    float maxAgentRadius = 2.0f;
};

}  // namespace Zendra
