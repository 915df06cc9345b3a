#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/math/Mathf.h"

namespace engine {

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Enabled is enough: a camera placed in a scene counts while the scene is still waking.
    for (Camera* camera : engine->FindObjectsOfType<Camera>())
        if (camera->m_mainTagged && camera->enabled()) return camera;
    return nullptr;
}

Quaternion Camera::rotation() const {
    return transform() ? transform()->rotation() : Quaternion::identity();
}

void Camera::setRect(const Rect& viewport) {
    const float xMin = Mathf::Clamp01(viewport.xMin());
    const float yMin = Mathf::Clamp01(viewport.yMin());
    const float xMax = Mathf::Clamp(viewport.xMax(), xMin, 1.0f);
    const float yMax = Mathf::Clamp(viewport.yMax(), yMin, 1.0f);
    m_rect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect Camera::pixelRect() const {
    const float width = static_cast<float>(DisplaySettings::screenWidth());
    const float height = static_cast<float>(DisplaySettings::screenHeight());
    return {m_rect.x * width, m_rect.y * height, m_rect.width * width, m_rect.height * height};
}

}  // namespace engine
