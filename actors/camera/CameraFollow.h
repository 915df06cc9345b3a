#pragma once
// The third-person rig: it follows its subject by an offset and, when the subject has a target, leans
// towards the midpoint between the two, never further than the lean limit from the subject.
#include "actors/camera/CameraBase.h"
#include "actors/camera/CameraSubject.h"
#include "actors/controller/InterfaceRef.h"

namespace Zendra {

class CameraFollow : public CameraBase {
public:
    // Editor data: the placements held for the rig, the subject, the offset and the lean limit (0 or less
    // turns the lean off).
    CamTransform m_curCamTransform;
    CamTransform m_settingCamTransform;
    CamTransform m_defaultCamTransform;
    CamTransform m_startCamTransform;
    CamTransform m_targetCamTransform;
    InterfaceRef<ISubjectTPS> m_cameraSubject;
    engine::Vector3 m_offsetPosition;
    float m_fTargetSubjectOffset = 0;

protected:
    engine::Vector3 TargetPosition() override;
};

}  // namespace Zendra
