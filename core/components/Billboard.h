#pragma once
// Turns its entity after every frame's updates so that it faces a camera (the scene's main camera
// unless one is set), with a chosen axis of the camera as its up direction.
#include "core/behaviours/CachedBehaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class Billboard : public CachedBehaviour {
public:
    enum class Axis { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

    engine::Ref<engine::Camera> referenceCamera;
    // Face the way the camera looks instead of towards it.
    bool reverseFace = false;
    Axis axis = Axis::up;

    // The unit vector of an axis; up for any other value.
    static engine::Vector3 GetAxis(Axis refAxis);

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Zendra
