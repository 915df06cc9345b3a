#pragma once
// What a camera rig follows: a first-person subject gives the point where the camera sits; a
// third-person subject may have a target that the rig leans towards.
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class ISubjectFPS {
public:
    virtual ~ISubjectFPS() = default;
    virtual engine::Transform* transform() = 0;
    virtual engine::Vector3 posCameraFocus() = 0;
};

class ISubjectTPS {
public:
    virtual ~ISubjectTPS() = default;
    virtual engine::Transform* transform() = 0;
    virtual ISubjectTPS* targetSubject() = 0;
};

// A camera's placement as the editor holds it for a rig: a direction, Euler angles and a distance.
struct CamTransform {
    engine::Vector3 m_vecDirection;
    engine::Vector3 m_vecRotation;
    float m_fDistance = 0;

    engine::Vector3 direction() const { return m_vecDirection; }
    engine::Vector3 rotation() const { return m_vecRotation; }
    float distance() const { return m_fDistance; }
    void Set(const engine::Vector3& direction, const engine::Vector3& rotation, float distance) {
        m_vecDirection = direction;
        m_vecRotation = rotation;
        m_fDistance = distance;
    }
};

}  // namespace Zendra
