/*
 * Drives an actor through a navigation agent in two ways: by a destination that the agent walks
 * to, and by direct offsets through Move. A throw uses the second way: BeThrown stores direction,
 * speed and end time, Update spends them frame by frame, and ClearBeThrown resets them. Without an
 * agent the setters do nothing and the getters return 0 or false.
 */
#include "actors/navigation/ActorNavAgent.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Zendra {

void ActorNavAgent::Awake() {
    ActorMovement::Awake();
    if (!m_navAgent) m_navAgent = GetComponent<NavMeshAgent>();
}

float ActorNavAgent::currentSpeed() const {
    return m_navAgent ? m_navAgent->speed() : 0;
}
void ActorNavAgent::setCurrentSpeed(float speed) {
    if (m_navAgent) m_navAgent->setSpeed(speed);
}
float ActorNavAgent::radius() const {
    return m_navAgent ? m_navAgent->radius() : 0;
}
void ActorNavAgent::setRadius(float radius) {
    if (m_navAgent) m_navAgent->setRadius(radius);
}
bool ActorNavAgent::navEnabled() const {
    return m_navAgent && m_navAgent->enabled();
}
void ActorNavAgent::setNavEnabled(bool enabled) {
    if (m_navAgent) m_navAgent->setEnabled(enabled);
}

bool ActorNavAgent::MoveTo(const engine::Vector3& vecDest, float fSpeed) {
    if (!navEnabled()) return false;
    setCurrentSpeed(fSpeed);
    // Lifts the stop that an earlier StopMove left on the agent. SetMoveDestination changes
    // neither this flag nor the speed.
    m_navAgent->setStopped(false);
    return m_navAgent->SetDestination(vecDest);
}

void ActorNavAgent::SetMoveDestination(const engine::Vector3& dest) {
    if (m_navAgent) m_navAgent->SetDestination(dest);
}

void ActorNavAgent::Move(const engine::Vector3& vecOffset, float fSpeed) {
    // No frame time is applied here, so callers that move over time must already have it in the
    // offset, as MoveDir and Update do.
    if (m_navAgent) m_navAgent->Move(vecOffset * fSpeed);
}

void ActorNavAgent::WarpTo(const engine::Vector3& pos) {
    if (m_navAgent) m_navAgent->Warp(pos);
}

void ActorNavAgent::StopMove() {
    if (navEnabled() && m_navAgent->isOnNavMesh()) m_navAgent->setStopped(true);
}

bool ActorNavAgent::IsMoveFinished() const {
    if (!m_navAgent) return false;
    // A path still being computed, or none at all, counts as not finished, so a fresh order is not
    // mistaken for an arrival.
    if (m_navAgent->pathPending() || !m_navAgent->hasPath()) return false;
    if (m_navAgent->remainingDistance() > m_navAgent->stoppingDistance()) return false;
    return !(m_navAgent->velocity().sqrMagnitude() > 0);
}

bool ActorNavAgent::IsMoveBlocked() const {
    if (IsMoveFinished() || !m_navAgent) return false;
    // Blocked means slower than half the set speed: at speed 4, a velocity of 1.9 is blocked and 2
    // is not. An actor that has yet to start moving can also fall under this.
    return m_navAgent->velocity().magnitude() < 0.5f * m_navAgent->speed();
}

// The output is written in both cases: the mesh point found within 1 unit of the target, or else
// the agent's current destination, or the target itself without an agent.
bool ActorNavAgent::IsMovable(const engine::Vector3& posTarget, engine::Vector3& posDestination) const {
    const NavMesh* mesh = NavMesh::active().get();
    const int mask = m_navAgent ? m_navAgent->areaMask() : NavMesh::AllAreas;
    if (auto found = mesh ? mesh->SamplePosition(posTarget, 1.0f, mask) : std::nullopt) {
        posDestination = *found;
        return true;
    }
    posDestination = m_navAgent ? m_navAgent->destination() : posTarget;
    return false;
}

bool ActorNavAgent::IsCloseEnough(const engine::Vector3& posTarget) {
    const float stopping = m_navAgent ? m_navAgent->stoppingDistance() : 0;
    return engine::Vector3::Distance(transform()->position(), posTarget) <= stopping;
}

bool ActorNavAgent::IsPathInvalid() const {
    // A partial path counts as invalid too, since only a complete one passes.
    return m_navAgent && m_navAgent->pathStatus() != NavMeshAgent::PathStatus::PathComplete;
}

void ActorNavAgent::MoveDir(const engine::Vector3& direction) {
    transform()->LookAt(transform()->position() + direction);
    // The direction is not normalised, so its length scales the speed.
    Move(direction * engine::Time::deltaTime(), m_fActorSpeed);
}

void ActorNavAgent::LookAt(const engine::Vector3& lookPos) {
    const engine::Vector3 own = transform()->position();
    // Keeping the actor's own height makes it turn without tilting up or down.
    transform()->LookAt({lookPos.x, own.y, lookPos.z});
}

void ActorNavAgent::BeThrown(const engine::Vector3& vDirection, float fDistance, float fDuration,
                             bool bApplyWeight) {
    if (!navEnabled() || fDistance == 0 || !m_bThrowable) return;
    // Nothing to spread over: the knock-back is over before it began.
    if (!(fDuration > 0)) {
        ClearBeThrown();
        return;
    }
    // Weight is the share of the distance taken away. A distance of 4 at weight 0.25 becomes 3,
    // and over 0.5 s that gives a speed of 6; a weight of 1 or more leaves no movement.
    if (bApplyWeight && m_fActorWeight > 0) fDistance *= 1 - engine::Mathf::Clamp01(m_fActorWeight);
    m_vThrownDirection = vDirection;
    m_fThrownSpeed = fDistance / fDuration;
    m_fThrownDuration = fDuration;
    m_fThrownFinishTime = engine::Time::time() + fDuration;
    m_fThrownMovingTime = 0;
}

void ActorNavAgent::ClearBeThrown() {
    m_vThrownDirection = engine::Vector3::zero();
    m_fThrownDuration = 0;
    m_fThrownMovingTime = 0;
    m_fThrownFinishTime = 0;
    m_fThrownSpeed = 0;
}

void ActorNavAgent::Update() {
    if (!navEnabled()) return;
    const float deltaTime = engine::Time::deltaTime();
    // A finish time of 0 stands for no throw, which is why ClearBeThrown resets it.
    if (m_fThrownFinishTime > engine::Time::time()) {
        Move(m_vThrownDirection * deltaTime, m_fThrownSpeed);
        m_fThrownMovingTime += deltaTime;
    } else if (m_fThrownFinishTime > 0) {
        // Frames rarely add up to the exact duration, so the last step makes up the difference.
        // With 0.45 s of 0.5 s moved at speed 6, the rest of 0.05 s adds 0.3.
        const float rest = m_fThrownDuration - m_fThrownMovingTime;
        if (rest > 0) Move(m_vThrownDirection * rest, m_fThrownSpeed);
        ClearBeThrown();
    }
}

engine::Vector3 ActorNavAgent::RandomNavSphere(const engine::Vector3& origin, float distance, int layermask,
                                               int tryCount) {
    const NavMesh* mesh = NavMesh::active().get();
    if (!mesh) return origin;
    for (int i = 0; i < tryCount; ++i) {
        const engine::Vector3 around = engine::Random::insideUnitSphere() * distance + origin;
        // The mesh point may lie up to `distance` from the random point, so the result can be as
        // far as twice `distance` from the origin. If no try succeeds, the origin is returned as
        // it is.
        if (auto found = mesh->SamplePosition(around, distance, layermask)) return *found;
    }
    return origin;
}

void ActorNavAgent::InitActor(const ActorDataPtr& data) {
    if (!data) return;
    m_fActorSpeed = data->fActorSpeed();
    m_fActorWeight = data->fActorWeight();
    m_bThrowable = data->bThrowable();
}

// Restores the defaults for reuse and ends a throw, but leaves the agent's own speed and
// destination alone.
void ActorNavAgent::Clear() {
    m_bThrowable = true;
    m_fActorSpeed = 1;
    m_fActorWeight = 0;
    ClearBeThrown();
}

}  // namespace Zendra
