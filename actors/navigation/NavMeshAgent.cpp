/*
 * Keeps an entity and its Detour crowd agent in step. OnEnable joins the crowd of the active mesh,
 * SetDestination queues a target, and Update advances the crowd, checks for arrival and copies the
 * agent's position to the transform. While an agent is in the crowd, its position there is the
 * source and the transform follows. On arrival the crowd's target is cleared, and m_arrived and
 * m_pathEnd stand in for it, so the path queries still answer. The index and the mesh reference
 * are set and dropped together.
 */
#include "actors/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Zendra {

namespace {

// Within this of its path's end an agent without a stopping distance has arrived: the crowd slows an
// agent down near the end and would never quite reach it.
constexpr float ARRIVE_DISTANCE = 0.05f;
// How far from a destination the nearest polygon is looked for.
constexpr float DESTINATION_REACH[3] = {2.0f, 4.0f, 2.0f};
// Limits both the polygons of a search and the corners of a straight path. A route of more than
// 256 polygons is cut off before its target, and SetDestination then reports it as partial.
constexpr int MAX_PATH = 256;

void ToArray(const engine::Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
engine::Vector3 FromArray(const float* a) {
    return {a[0], a[1], a[2]};
}

}  // namespace

dtCrowdAgent* NavMeshAgent::agent() const {
    // Null before OnEnable, after OnDisable and when joining failed; the other methods use this as
    // their test for being in a crowd.
    if (!m_mesh || m_agentIndex < 0) return nullptr;
    return m_mesh->crowd()->getEditableAgent(m_agentIndex);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* a = agent();
    // An agent added with no polygon nearby is active but not walking, so it has a crowd slot
    // without being on the mesh.
    return a && a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::OnEnable() {
    m_mesh = NavMesh::active();
    if (!m_mesh) return;
    float position[3];
    ToArray(transform()->position(), position);
    // Provisional values, enough to get a slot: ApplyParameters needs the index and sets the real
    // ones right after.
    dtCrowdAgentParams params{};
    params.radius = 0.01f;
    params.height = m_height;
    m_agentIndex = m_mesh->crowd()->addAgent(position, &params);
    // A full crowd gives -1. Dropping the mesh leaves the component as if it had never joined.
    if (m_agentIndex < 0) {
        m_mesh = nullptr;
        return;
    }
    ApplyParameters();
    if (isOnNavMesh()) SyncTransform();
}

void NavMeshAgent::OnDisable() {
    if (m_mesh && m_agentIndex >= 0) m_mesh->crowd()->removeAgent(m_agentIndex);
    m_agentIndex = -1;
    m_mesh = nullptr;
    m_hasDestination = false;
    m_arrived = false;
}

void NavMeshAgent::ApplyParameters() {
    if (!agent()) return;
    const engine::Vector3 scale = transform()->lossyScale();
    dtCrowdAgentParams params{};
    // The local radius grows with the entity's x scale and is held to what the crowd was built
    // for: 0.5 at scale 2 gives 1, and at scale 5 it gives 2.5, cut to the default limit of 2. A
    // negative scale counts as 0 and ends at 0.01.
    params.radius = std::clamp(m_radius * std::max(scale.x, 0.0f), 0.01f, m_mesh->settings().maxAgentRadius);
    params.height = m_height * std::max(scale.y, 0.0f);
    params.maxAcceleration = m_acceleration;
    // Stopping takes away the top speed and leaves the target alone, so the agent brakes within
    // its acceleration and walks on once m_speed is restored.
    params.maxSpeed = m_stopped ? 0 : m_speed;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Selects the filter that pathFilter() returns, so the search in SetDestination and the
    // crowd's own planning allow the same polygons.
    params.queryFilterType = 0;
    m_mesh->crowd()->updateAgentParameters(m_agentIndex, &params);
}

void NavMeshAgent::setSpeed(float speed) {
    // The value is kept even without an agent, and OnEnable applies it later; the setters below
    // work the same way.
    m_speed = speed;
    ApplyParameters();
}
void NavMeshAgent::setRadius(float radius) {
    m_radius = radius;
    ApplyParameters();
}
void NavMeshAgent::setHeight(float height) {
    m_height = height;
    ApplyParameters();
}
void NavMeshAgent::setAcceleration(float acceleration) {
    m_acceleration = acceleration;
    ApplyParameters();
}
void NavMeshAgent::setStopped(bool stopped) {
    m_stopped = stopped;
    ApplyParameters();
}

void NavMeshAgent::SyncTransform() {
    if (const dtCrowdAgent* a = agent()) transform()->setPosition(FromArray(a->npos));
}

bool NavMeshAgent::SetDestination(const engine::Vector3& target) {
    // Past this test both the agent and m_mesh are known to exist.
    if (!isOnNavMesh()) return false;
    dtCrowdAgent* a = agent();
    dtNavMeshQuery* query = m_mesh->query();
    const dtQueryFilter* filter = m_mesh->pathFilter();
    float wanted[3];
    ToArray(target, wanted);
    dtPolyRef targetRef = 0;
    float targetPos[3];
    // The reach is measured from the centre: 2 to each side, 4 up and down. On this failure the
    // earlier destination, path and status stay in force.
    if (dtStatusFailed(query->findNearestPoly(wanted, DESTINATION_REACH, filter, &targetRef, targetPos)) ||
        targetRef == 0)
        return false;
    // The crowd plans over frames; whether the target can be reached is known at once on a level this
    // size, so the status comes from a full search here.
    dtPolyRef path[MAX_PATH];
    int count = 0;
    const dtStatus found = query->findPath(a->corridor.getFirstPoly(), targetRef, a->npos, targetPos, filter,
                                           path, &count, MAX_PATH);
    // A search that cannot reach the target still succeeds with a route to the closest polygon it
    // found, so the last polygon is compared with the target as well.
    if (dtStatusFailed(found) || count == 0)
        m_pathStatus = PathStatus::PathInvalid;
    else if (dtStatusDetail(found, DT_PARTIAL_RESULT) || path[count - 1] != targetRef)
        m_pathStatus = PathStatus::PathPartial;
    else
        m_pathStatus = PathStatus::PathComplete;
    // This just queues the request; pathPending() holds until later crowd updates have produced
    // the path.
    if (!m_mesh->crowd()->requestMoveTarget(m_agentIndex, targetRef, targetPos)) return false;
    m_destination = FromArray(targetPos);
    m_hasDestination = true;
    m_arrived = false;
    return true;
}

engine::Vector3 NavMeshAgent::destination() const {
    return m_hasDestination ? m_destination : transform()->position();
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* a = agent();
    if (!a || !m_hasDestination || m_arrived) return false;
    return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* a = agent();
    if (!a || !m_hasDestination) return false;
    // Arrive clears the crowd's target, so its state no longer says valid; m_arrived keeps the
    // finished path counting as one.
    return m_arrived || a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::PathLength() const {
    // Needs an agent in a crowd: the callers check hasPath() or isOnNavMesh() first.
    const dtCrowdAgent* a = agent();
    float points[MAX_PATH * 3];
    int count = 0;
    if (dtStatusFailed(m_mesh->query()->findStraightPath(a->npos, a->corridor.getTarget(),
                                                         a->corridor.getPath(), a->corridor.getPathCount(),
                                                         points, nullptr, nullptr, &count, MAX_PATH)) ||
        count == 0)
        return dtVdist(a->npos, a->corridor.getTarget());
    // Adds up the legs between corners: from (0,0,0) by (3,0,0) to (3,0,4) it gives 3 + 4 = 7,
    // where the straight line would be 5.
    float length = dtVdist(a->npos, points);
    for (int i = 1; i < count; ++i) length += dtVdist(points + 3 * (i - 1), points + 3 * i);
    return length;
}

float NavMeshAgent::remainingDistance() const {
    // Must come before the hasPath() test: a pending path is not valid yet and would return 0,
    // which reads as having arrived.
    if (pathPending()) return Infinity;
    if (!hasPath()) return 0;
    if (m_arrived) return engine::Vector3::Distance(FromArray(agent()->npos), m_pathEnd);
    return PathLength();
}

engine::Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* a = agent();
    return a && isOnNavMesh() ? FromArray(a->vel) : engine::Vector3::zero();
}

void NavMeshAgent::Move(const engine::Vector3& offset) {
    if (!isOnNavMesh()) return;
    dtCrowdAgent* a = agent();
    float target[3];
    ToArray(FromArray(a->npos) + offset, target);
    // The corridor slides the point along the mesh and stops it at borders. Its result is copied
    // back, since the crowd expects the agent's position and the corridor's start to agree.
    a->corridor.movePosition(target, m_mesh->query(), m_mesh->pathFilter());
    dtVcopy(a->npos, a->corridor.getPos());
    SyncTransform();
}

bool NavMeshAgent::Warp(const engine::Vector3& position) {
    // Asks for an agent, not for isOnNavMesh(), so that one that joined away from the mesh can be
    // placed on it here.
    dtCrowdAgent* a = agent();
    if (!a) return false;
    float wanted[3];
    ToArray(position, wanted);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m_mesh->query()->findNearestPoly(wanted, m_mesh->crowd()->getQueryHalfExtents(),
                                                        m_mesh->pathFilter(), &ref, nearest)) ||
        ref == 0)
        return false;
    ResetPath();
    // The corridor must start at the new polygon, and the boundary holds walls cached around the
    // old place. Clearing the velocities keeps the agent from gliding on with its former motion.
    a->corridor.reset(ref, nearest);
    a->boundary.reset();
    dtVcopy(a->npos, nearest);
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    a->state = DT_CROWDAGENT_STATE_WALKING;
    SyncTransform();
    return true;
}

void NavMeshAgent::ResetPath() {
    if (agent()) m_mesh->crowd()->resetMoveTarget(m_agentIndex);
    m_hasDestination = false;
    m_arrived = false;
    m_pathStatus = PathStatus::PathComplete;
}

void NavMeshAgent::Arrive() {
    dtCrowdAgent* a = agent();
    // Read before the target is reset, because remainingDistance() measures to this point from now
    // on. m_hasDestination stays set, so destination() still gives the goal.
    m_pathEnd = FromArray(a->corridor.getTarget());
    m_mesh->crowd()->resetMoveTarget(m_agentIndex);
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    m_arrived = true;
}

void NavMeshAgent::Update() {
    if (!isOnNavMesh()) return;
    // The first agent to get here in a frame moves the whole crowd; for the others the call
    // returns at once.
    m_mesh->UpdateCrowd(engine::Time::frameCount(), engine::Time::deltaTime());
    dtCrowdAgent* a = agent();
    if (m_hasDestination && !m_arrived && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // A stopping distance of 0.05 or less means going to the very end: within 0.05 the agent
        // is put on the target. With 1.5 it halts where 1.5 of path is left.
        const bool snap = m_stoppingDistance <= ARRIVE_DISTANCE;
        if (PathLength() <= (snap ? ARRIVE_DISTANCE : m_stoppingDistance)) {
            if (snap) {
                a->corridor.movePosition(a->corridor.getTarget(), m_mesh->query(), m_mesh->pathFilter());
                dtVcopy(a->npos, a->corridor.getPos());
            }
            Arrive();
        }
    } else if (m_hasDestination && a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        m_pathStatus = PathStatus::PathInvalid;
    }
    // Done without a destination too, since neighbours in the crowd can push a standing agent
    // aside.
    SyncTransform();
}

}  // namespace Zendra
