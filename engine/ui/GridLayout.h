#pragma once
// Lays the active children of a user-interface entity out in a grid of equal cells, in sibling order,
// filling rows (or columns) from a start corner; the grid as a whole sits in the rectangle by its child
// alignment. Inactive children keep no cell. The layout is applied when something it depends on changed
// (its settings, the children, their active flags, the rectangle's size), once per frame at the latest,
// or at once by SetLayout.
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

class GridLayout : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return m_cellSize; }
    void setCellSize(const Vector2& size) { m_cellSize = size; }
    Vector2 spacing() const { return m_spacing; }
    void setSpacing(const Vector2& spacing) { m_spacing = spacing; }
    RectOffset padding() const { return m_padding; }
    void setPadding(const RectOffset& padding) { m_padding = padding; }
    Corner startCorner() const { return m_startCorner; }
    void setStartCorner(Corner corner) { m_startCorner = corner; }
    // Horizontal fills a row before the next one.
    Axis startAxis() const { return m_startAxis; }
    void setStartAxis(Axis axis) { m_startAxis = axis; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }
    Constraint constraint() const { return m_constraint; }
    void setConstraint(Constraint constraint) { m_constraint = constraint; }
    // Columns or rows of a fixed constraint; at least 1.
    int constraintCount() const { return m_constraintCount; }
    void setConstraintCount(int count) { m_constraintCount = count < 1 ? 1 : count; }

    // Places the children now.
    void SetLayout();

protected:
    void LateUpdate() override;

private:
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing = Vector2::zero();
    RectOffset m_padding;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;

    struct Applied {
        Vector2 cellSize, spacing, size;
        RectOffset padding;
        Corner corner;
        Axis axis;
        TextAnchor alignment;
        Constraint constraint;
        int count;
        std::vector<std::pair<int, bool>> children;
        bool operator==(const Applied&) const = default;
    };
    // Keeps what the layout now depends on: its settings, the rectangle's `size` and the children in
    // order with their active flags.
    void Remember(const Vector2& size);
    // Nothing the layout depends on changed since it was last applied.
    bool StillApplied() const;
    bool m_hasApplied = false;
    Applied m_applied{};
    std::vector<RectTransform*> m_cells;  // the cells of the last layout, kept for their room
};

}  // namespace engine
