/*
 * Orients the entity from the camera's rotation alone, not its position, so billboards with the
 * same camera and settings end up parallel. Awake picks the default camera, while LateUpdate
 * checks the reference again each frame.
 */
#include "core/components/Billboard.h"

#include "engine/Transform.h"

namespace Zendra {

engine::Vector3 Billboard::GetAxis(Axis refAxis) {
    switch (refAxis) {
        case Axis::up: return engine::Vector3(0.0f, 1.0f, 0.0f);
        case Axis::down: return engine::Vector3(0.0f, -1.0f, 0.0f);
        case Axis::left: return engine::Vector3(-1.0f, 0.0f, 0.0f);
        case Axis::right: return engine::Vector3(1.0f, 0.0f, 0.0f);
        case Axis::forward: return engine::Vector3(0.0f, 0.0f, 1.0f);
        case Axis::back: return engine::Vector3(0.0f, 0.0f, -1.0f);
    }
    return engine::Vector3(0.0f, 1.0f, 0.0f);
}

void Billboard::Awake() {
    if (!referenceCamera) referenceCamera = engine::Camera::main();
}

void Billboard::LateUpdate() {
    // Without a camera there is nothing to face.
    if (!referenceCamera) return;
    const engine::Quaternion cameraRotation = referenceCamera->rotation();
    engine::Transform* own = transform();
    const engine::Vector3 facing = reverseFace ? engine::Vector3(0.0f, 0.0f, 1.0f) : engine::Vector3(0.0f, 0.0f, -1.0f);
    // The target lies one unit from the entity itself: at (2, 0, 5) with an unrotated camera and
    // no reversal it is (2, 0, 4).
    const engine::Vector3 target = own->position() + cameraRotation * facing;
    own->LookAt(target, cameraRotation * GetAxis(axis));
}

}  // namespace Zendra
