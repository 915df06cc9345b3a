#pragma once
// A camera of the scene. Drawing comes with the renderer; for now a camera is where the view is, which
// way it looks (what billboards turn towards), which part of the screen it fills and which render
// layers it sees.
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
    // The viewport as fractions of the screen (0..1 from the bottom left); the whole screen at first.
    Rect rect() const { return m_rect; }
    // Clamped to the screen: each edge kept within [0, 1].
    void setRect(const Rect& viewport);
    // The viewport in pixels of the current screen size.
    Rect pixelRect() const;
    // The render layers it sees, one bit per layer; every layer at first.
    int cullingMask() const { return m_cullingMask; }
    void setCullingMask(int mask) { m_cullingMask = mask; }
    // Cameras draw in ascending depth; 0 at first.
    float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }

private:
    bool m_mainTagged = false;
    Rect m_rect{0, 0, 1, 1};
    int m_cullingMask = -1;
    float m_depth = 0;
};

}  // namespace engine
