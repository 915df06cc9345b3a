/*
 * Keeps the camera and its transform cached together, and each frame moves the rig to the
 * TargetPosition that a derived rig supplies.
 */
#include "actors/camera/CameraBase.h"

#include "shell/runtime/EngineManager.h"

namespace Zendra {

void CameraBase::setCamera(engine::Camera* camera) {
    m_camera = camera;
    m_transCamera = camera ? camera->transform() : nullptr;
}

void CameraBase::Awake() {
    if (!m_camera) m_camera = entity()->GetComponentInChildren<engine::Camera>(true);
    if (engine::Camera* camera = m_camera.get()) m_transCamera = camera->transform();
}

void CameraBase::LateUpdate() {
    if (EngineManager::isGamePaused()) return;
    const engine::Vector3 target = TargetPosition();
    engine::Transform* own = transform();
    // An unchanged target skips the write, so a rig that answers with its own position is left
    // untouched.
    if (!(own->position() == target)) own->setPosition(target);
}

}  // namespace Zendra
