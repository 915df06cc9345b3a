#pragma once
// The actor's movement over a navigation-mesh agent: it moves the actor to a destination or by an
// offset, warps and stops it, tells whether a move has finished or is blocked and whether a point can be
// reached, plays knock-backs shortened by the actor's weight, and picks random reachable points.
#include "actors/controller/ActorComponent.h"
#include "actors/navigation/NavMeshAgent.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class ActorNavAgent : public ActorMovement {
public:
    float actorSpeed() const { return m_fActorSpeed; }
    float actorWeight() const { return m_fActorWeight; }
    bool isThrowable() const { return m_bThrowable; }
    NavMeshAgent* navAgent() const { return m_navAgent.get(); }

    float currentSpeed() const override;
    void setCurrentSpeed(float speed) override;
    float radius() const override;
    void setRadius(float radius) override;
    bool navEnabled() const;
    void setNavEnabled(bool enabled);

    // False with the agent disabled; otherwise at `fSpeed`, no longer stopped, whether the path request
    // was accepted.
    bool MoveTo(const engine::Vector3& vecDest, float fSpeed);
    void MoveTo(const engine::Vector3& targetPos) { MoveTo(targetPos, m_fActorSpeed); }
    void SetMoveDestination(const engine::Vector3& dest);
    void Move(const engine::Vector3& vecOffset, float fSpeed);
    void WarpTo(const engine::Vector3& pos);
    void StopMove();
    bool IsMoveFinished() const;
    bool IsMoveBlocked() const;
    // The mesh point within 1 of `posTarget`; else false and the agent's current destination.
    bool IsMovable(const engine::Vector3& posTarget, engine::Vector3& posDestination) const;
    bool IsCloseEnough(const engine::Vector3& posTarget);
    bool IsPathInvalid() const;
    void MoveDir(const engine::Vector3& direction);
    // A level turn towards `lookPos`.
    void LookAt(const engine::Vector3& lookPos);

    // A knock-back of `fDistance` along `vDirection` over `fDuration` seconds of game time.
    void BeThrown(const engine::Vector3& vDirection, float fDistance, float fDuration, bool bApplyWeight);
    void ClearBeThrown();
    bool isBeingThrown() const { return m_fThrownFinishTime > 0; }

    // A point on the active mesh near a random point within `distance` of `origin`; `origin` when
    // `tryCount` tries find none.
    static engine::Vector3 RandomNavSphere(const engine::Vector3& origin, float distance, int layermask,
                                           int tryCount);

    void InitActor(const ActorDataPtr& data) override;
    void Clear() override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_fActorSpeed = 1;
    float m_fActorWeight = 0;
    bool m_bThrowable = true;
    engine::Ref<NavMeshAgent> m_navAgent;
    engine::Vector3 m_vThrownDirection;
    float m_fThrownFinishTime = 0;
    float m_fThrownSpeed = 0;
    float m_fThrownDuration = 0;
    float m_fThrownMovingTime = 0;
};

}  // namespace Zendra
