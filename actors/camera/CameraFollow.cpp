/*
 * Builds the follow point from the subject's position, an optional capped lean and the offset,
 * which the cap does not limit.
 */
#include "actors/camera/CameraFollow.h"

namespace Zendra {

engine::Vector3 CameraFollow::TargetPosition() {
    ISubjectTPS* subject = m_cameraSubject.get();
    engine::Transform* subjectTransform = subject ? subject->transform() : nullptr;
    if (!subjectTransform) return transform()->position();
    engine::Vector3 base = subjectTransform->position();
    ISubjectTPS* target = subject->targetSubject();
    engine::Transform* targetTransform = target ? target->transform() : nullptr;
    if (targetTransform && m_fTargetSubjectOffset > 0) {
        engine::Vector3 lean = (targetTransform->position() - base) * 0.5f;
        // For a target 10 units away the lean is 5; a limit of 2 scales it by 2/5, back to length
        // 2.
        if (lean.sqrMagnitude() > m_fTargetSubjectOffset * m_fTargetSubjectOffset)
            lean = lean * (m_fTargetSubjectOffset / lean.magnitude());
        base = base + lean;
    }
    return base + m_offsetPosition;
}

}  // namespace Zendra
