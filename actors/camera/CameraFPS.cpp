/*
 * Adds the offset to the subject's focus point; without a live subject, the rig's own position
 * keeps it still.
 */
#include "actors/camera/CameraFPS.h"

namespace Zendra {

engine::Vector3 CameraFPS::TargetPosition() {
    ISubjectFPS* subject = m_cameraSubject.get();
    if (!subject) return transform()->position();
    return subject->posCameraFocus() + m_offsetPosition;
}

}  // namespace Zendra
