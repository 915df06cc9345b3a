#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace engine {

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Enabled is enough: a camera placed in a scene counts while the scene is still waking.
    for (Camera* camera : engine->FindObjectsOfType<Camera>())
        if (camera->m_mainTagged && camera->enabled()) return camera;
    return nullptr;
}

Quaternion Camera::rotation() const { return transform() ? transform()->rotation() : Quaternion::identity(); }

}  // namespace engine
