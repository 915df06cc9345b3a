#pragma once
// Lays the children of a user-interface entity out in a grid, as data that the layout reads: the size of
// one cell and the spacing between cells.
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class GridLayout : public Component {
public:
    Vector2 cellSize() const { return m_cellSize; }
    void setCellSize(const Vector2& size) { m_cellSize = size; }
    Vector2 spacing() const { return m_spacing; }
    void setSpacing(const Vector2& spacing) { m_spacing = spacing; }

private:
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing = Vector2::zero();
};

}  // namespace engine
