#pragma once
// Runs one move, one scale and one rotation tween at a time on its own transform, each kind in its own
// SequenceHost (made on the entity on first use). Starting a kind first stops the running tween of that
// kind with its finish callback, so the new one starts from where the old one left off.
#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class MoveBehaviour : public CachedBehaviour {
public:
    void MoveFor(const engine::Vector3& posDest, float fDuration, EventEx::On<> onFinished = {});
    void MoveFor(engine::Transform* tranDest, float fDuration, EventEx::On<> onFinished = {});
    void MoveFor(engine::Transform* tranDest, const engine::Vector3& offset, float fDuration,
                 EventEx::On<> onFinished = {});
    void ScaleFor(float fScale, float fDuration, EventEx::On<> onFinished = {});
    void RotateFor(const engine::Vector3& vRotate, float fDuration, EventEx::On<> onFinished = {});
    void RotateFor(const engine::Quaternion& argRotate, float fDuration, EventEx::On<> onFinished = {});

    // Stop that kind without its finish callback.
    void StopMove();
    void StopScale();
    void StopRotate();

    // False while no move has ever been started.
    bool isMoving() const;

private:
    void Restart(engine::Ref<SequenceHost>& host, engine::Routine routine, EventEx::On<> onFinished);
    void Stop(engine::Ref<SequenceHost>& host);

    engine::Ref<SequenceHost> m_coMove;
    engine::Ref<SequenceHost> m_coScale;
    engine::Ref<SequenceHost> m_coRotate;
};

}  // namespace Zendra
