#pragma once
// An agent that walks its entity on the active navigation mesh: it joins the mesh's crowd when enabled
// and leaves it when disabled, plans a path to a destination (the plan arrives in a later frame), steers
// along it at its speed, stops within its stopping distance, and can be moved by an offset along the
// mesh or warped. Its radius is in its entity's local units.
#include <limits>
#include <memory>

#include "actors/navigation/NavMesh.h"
#include "engine/Component.h"
#include "engine/math/Vector3.h"

struct dtCrowdAgent;

namespace Zendra {

class NavMeshAgent : public engine::Component {
public:
    enum class PathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    float speed() const { return m_speed; }
    void setSpeed(float speed);
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    float acceleration() const { return m_acceleration; }
    void setAcceleration(float acceleration);
    float stoppingDistance() const { return m_stoppingDistance; }
    void setStoppingDistance(float distance) { m_stoppingDistance = distance < 0 ? 0 : distance; }
    // A stopped agent keeps its path and slows to a halt.
    bool isStopped() const { return m_stopped; }
    void setStopped(bool stopped);
    int areaMask() const { return m_areaMask; }
    void setAreaMask(int mask) { m_areaMask = mask; }

    // The agent stands on the mesh (it joined a crowd and was placed on a polygon).
    bool isOnNavMesh() const;
    // Plans a path to the mesh point nearest `target`; false when the agent is off the mesh or the target
    // is near no polygon.
    bool SetDestination(const engine::Vector3& target);
    // The destination asked for (on the mesh); the agent's position without one.
    engine::Vector3 destination() const;
    bool pathPending() const;
    bool hasPath() const;
    // Along the path to its end; infinite while the path is pending, 0 without a path.
    float remainingDistance() const;
    engine::Vector3 velocity() const;
    PathStatus pathStatus() const { return m_pathStatus; }
    // Moves at once by `offset` along the mesh (stopped by walls); nothing off the mesh.
    void Move(const engine::Vector3& offset);
    // Puts the agent on the mesh point nearest `position`, without a path; false when none is near.
    bool Warp(const engine::Vector3& position);
    // Forgets the destination and the path.
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    dtCrowdAgent* agent() const;
    void ApplyParameters();
    void SyncTransform();
    float PathLength() const;
    void Arrive();

    std::shared_ptr<NavMesh> m_mesh;
    int m_agentIndex = -1;
    float m_speed = 3.5f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_acceleration = 8.0f;
    float m_stoppingDistance = 0;
    bool m_stopped = false;
    int m_areaMask = NavMesh::AllAreas;
    bool m_hasDestination = false;
    bool m_arrived = false;
    engine::Vector3 m_destination;
    engine::Vector3 m_pathEnd;
    PathStatus m_pathStatus = PathStatus::PathComplete;
};

}  // namespace Zendra
