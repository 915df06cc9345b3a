#pragma once
// What the user interface draws on an entity (a picture or a text): its colour and whether the pointer
// can hit it. The draw order lists graphics; input hits the top-most raycast target among them.
#include "engine/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic : public Component {
public:
    explicit Graphic(const Color& color) : m_color(color) {}

    Color color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }
    // The state tint a selectable gives the graphic it drives (white otherwise); drawn as colour times tint.
    Color tint() const { return m_tint; }
    void setTint(const Color& tint) { m_tint = tint; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool value) { m_raycastTarget = value; }

private:
    Color m_color;
    Color m_tint = Color::white();
    bool m_raycastTarget = true;
};

}  // namespace engine
