#pragma once
// Base of the camera rigs: an entity holding a camera somewhere below it. Once a frame, after every
// update, a rig moves its own transform to where its subject wants it, and stands still while the game
// is paused.
#include "core/behaviours/CachedBehaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace Zendra {

class CameraBase : public CachedBehaviour {
public:
    engine::Camera* Camera() const { return m_camera.get(); }
    void setCamera(engine::Camera* camera);
    engine::Transform* cameraTransform() const { return m_transCamera.get(); }

    // The component on the camera's entity; none without a camera.
    template <class T>
    T* GetCameraComponent() const {
        engine::Camera* camera = m_camera.get();
        return camera ? camera->GetComponent<T>() : nullptr;
    }

protected:
    // Without a camera set, the first one on the rig's entity or below it.
    void Awake() override;
    void LateUpdate() override;
    // Where the rig goes this frame.
    virtual engine::Vector3 TargetPosition() = 0;

private:
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_transCamera;
};

}  // namespace Zendra
