#pragma once
// What a child asks of the layout group it is in, per axis: a minimum size, a preferred size and a
// flexible weight (its share of the room left once every child has its preferred size). A negative value
// is unset. `LayoutSizesOf` reads what a child asks: its layout element's values where set, else those of
// its own layout group, else 0 (a plain child asks for nothing).
#include "engine/Component.h"

namespace engine {

class Entity;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutElement : public Component {
public:
    float minWidth() const { return m_minWidth; }
    void setMinWidth(float value) { m_minWidth = value; }
    float minHeight() const { return m_minHeight; }
    void setMinHeight(float value) { m_minHeight = value; }
    float preferredWidth() const { return m_preferredWidth; }
    void setPreferredWidth(float value) { m_preferredWidth = value; }
    float preferredHeight() const { return m_preferredHeight; }
    void setPreferredHeight(float value) { m_preferredHeight = value; }
    float flexibleWidth() const { return m_flexibleWidth; }
    void setFlexibleWidth(float value) { m_flexibleWidth = value; }
    float flexibleHeight() const { return m_flexibleHeight; }
    void setFlexibleHeight(float value) { m_flexibleHeight = value; }
    // True: the layout group passes this child over (it keeps its own place and size).
    bool ignoreLayout() const { return m_ignoreLayout; }
    void setIgnoreLayout(bool value) { m_ignoreLayout = value; }

private:
    float m_minWidth = -1;
    float m_minHeight = -1;
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_flexibleWidth = -1;
    float m_flexibleHeight = -1;
    bool m_ignoreLayout = false;
};

// Axis 0 is the width, 1 the height. The preferred size is never below the minimum.
LayoutSizes LayoutSizesOf(const Entity& entity, int axis);

}  // namespace engine
