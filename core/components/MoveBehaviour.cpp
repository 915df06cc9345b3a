/*
 * Each start call builds a routine with TransformExtension and hands it to Restart with the host
 * slot of its kind. A move, a scale and a rotation can therefore run side by side, while overloads
 * of one kind share a slot and replace each other.
 */
#include "core/components/MoveBehaviour.h"

#include <utility>

#include "core/components/TransformExtension.h"
#include "core/routines/SequenceHostExtension.h"

namespace Zendra {

void MoveBehaviour::Restart(engine::Ref<SequenceHost>& host, engine::Routine routine, EventEx::On<> onFinished) {
    // The stop has to come first, or it would hit the new tween. The routine already exists by now
    // but reads its start value only when stepped, so it picks up the transform as the stop left
    // it.
    SequenceHostExtension::SafeStopCo(this, host, true);
    SequenceHostExtension::SafeStartCo(this, host, std::move(routine), std::move(onFinished));
}

void MoveBehaviour::Stop(engine::Ref<SequenceHost>& host) {
    // The slot is empty until its kind is first started, so an earlier stop does nothing.
    if (host) host->StopCo(false);
}

void MoveBehaviour::MoveFor(const engine::Vector3& posDest, float fDuration, EventEx::On<> onFinished) {
    Restart(m_coMove, TransformExtension::CoMoveFor(transform(), posDest, fDuration), std::move(onFinished));
}

void MoveBehaviour::MoveFor(engine::Transform* tranDest, float fDuration, EventEx::On<> onFinished) {
    Restart(m_coMove, TransformExtension::CoMoveFor(transform(), tranDest, fDuration), std::move(onFinished));
}

void MoveBehaviour::MoveFor(engine::Transform* tranDest, const engine::Vector3& offset, float fDuration,
                            EventEx::On<> onFinished) {
    Restart(m_coMove, TransformExtension::CoMoveFor(transform(), tranDest, fDuration, offset), std::move(onFinished));
}

void MoveBehaviour::ScaleFor(float fScale, float fDuration, EventEx::On<> onFinished) {
    // The scale is absolute, not a factor on the current one: 2 on a transform already at 2
    // changes nothing.
    Restart(m_coScale, TransformExtension::CoScaleFor(transform(), fScale, fDuration), std::move(onFinished));
}

void MoveBehaviour::RotateFor(const engine::Vector3& vRotate, float fDuration, EventEx::On<> onFinished) {
    Restart(m_coRotate, TransformExtension::CoRotateFor(transform(), vRotate, fDuration), std::move(onFinished));
}

void MoveBehaviour::RotateFor(const engine::Quaternion& argRotate, float fDuration, EventEx::On<> onFinished) {
    Restart(m_coRotate, TransformExtension::CoRotateFor(transform(), argRotate, fDuration), std::move(onFinished));
}

void MoveBehaviour::StopMove() { Stop(m_coMove); }
void MoveBehaviour::StopScale() { Stop(m_coScale); }
void MoveBehaviour::StopRotate() { Stop(m_coRotate); }

bool MoveBehaviour::isMoving() const { return SequenceHostExtension::IsRunning(m_coMove); }

}  // namespace Zendra
