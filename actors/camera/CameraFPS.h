#pragma once
// The first-person rig: it sits on its subject's camera focus point, moved by an offset.
#include "actors/camera/CameraBase.h"
#include "actors/camera/CameraSubject.h"
#include "actors/controller/InterfaceRef.h"

namespace Zendra {

class CameraFPS : public CameraBase {
public:
    // Editor data held for the rig.
    CamTransform m_defaultCamTransform;
    CamTransform m_startCamTransform;
    CamTransform m_targetCamTransform;
    engine::Vector3 m_offsetPosition;

    // None stops the following.
    void SetSubject(ISubjectFPS* newSubject) { m_cameraSubject = newSubject; }
    ISubjectFPS* subject() const { return m_cameraSubject.get(); }

protected:
    engine::Vector3 TargetPosition() override;

private:
    InterfaceRef<ISubjectFPS> m_cameraSubject;
};

}  // namespace Zendra
