#pragma once
// A camera of the scene. Drawing comes with the renderer; for now a camera is where the view is and
// which way it looks, which is what billboards turn towards.
#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera : public Component {
public:
    // The first enabled camera on an active entity that is tagged as the main one; null when none.
    static Camera* main();

    // Tagged as the scene's main camera (a scene marks one; a new camera is not).
    bool isMainTagged() const { return m_mainTagged; }
    void setMainTagged(bool tagged) { m_mainTagged = tagged; }

    // The camera's rotation in the world: its transform's.
    Quaternion rotation() const;
    // The part of the screen it draws into, in fractions of the screen (0, 0, 1, 1: all of it).
    Rect rect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }

private:
    bool m_mainTagged = false;
    Rect m_rect{0, 0, 1, 1};
};

}  // namespace engine
