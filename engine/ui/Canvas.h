#pragma once
// A drawing layer of the user interface: the renderer draws canvases by their sorting order, a higher
// order above a lower one, and within a canvas by sibling order.
#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas draws by its own order only when it overrides its parent's.
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool value) { m_overrideSorting = value; }

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
};

}  // namespace engine
