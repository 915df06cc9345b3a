/*
 * Arranges child rectangles in a grid and skips the work while its inputs stay the same.
 * LateUpdate asks StillApplied to compare the current inputs with the stored ones; on a difference
 * SetLayout stores them through Remember, counts columns and rows and writes the anchors, size and
 * position of each cell. Only inputs are compared, so a child moved by other code stays there
 * until an input changes or SetLayout is called. A new setting that affects placement must go into
 * Applied, Remember and StillApplied alike.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/CachedCast.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

// 0 for left (lower), 0.5 for centre, 1 for right (upper) of an alignment.
float HorizontalFraction(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2 and row
    // 1, giving 1 across and 0.5 down.
    return static_cast<float>(static_cast<int>(a) % 3) / 2.0f;
}
float VerticalFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) / 2.0f;
}

}  // namespace

void GridLayout::Remember(const Vector2& size) {
    Applied& a = m_applied;
    a.cellSize = m_cellSize;
    a.spacing = m_spacing;
    a.size = size;
    a.padding = m_padding;
    a.corner = m_startCorner;
    a.axis = m_startAxis;
    a.alignment = m_childAlignment;
    a.constraint = m_constraint;
    a.count = m_constraintCount;
    // The key keeps its room from one layout to the next.
    a.children.clear();
    // Records inactive children too, so that switching one on later shows up as a change.
    for (const Transform* child : transform()->children())
        a.children.emplace_back(child->entity()->instanceId(), child->entity()->activeSelf());
    m_hasApplied = true;
}

bool GridLayout::StillApplied() const {
    if (!m_hasApplied) return false;
    const Applied& a = m_applied;
    auto* rect = CachedCast<const RectTransform>(transform());
    const Vector2 size = rect ? rect->rect().size() : Vector2::zero();
    if (!(a.cellSize == m_cellSize && a.spacing == m_spacing && a.size == size && a.padding == m_padding &&
          a.corner == m_startCorner && a.axis == m_startAxis && a.alignment == m_childAlignment &&
          a.constraint == m_constraint && a.count == m_constraintCount))
        return false;
    if (!entity()) return a.children.empty();
    const std::vector<Transform*>& children = transform()->children();
    if (children.size() != a.children.size()) return false;
    // Compared position by position, so swapping two siblings counts as a change.
    for (size_t i = 0; i < children.size(); ++i) {
        const Entity* child = children[i]->entity();
        if (child->instanceId() != a.children[i].first || child->activeSelf() != a.children[i].second)
            return false;
    }
    return true;
}

void GridLayout::LateUpdate() {
    // Each frame asks; the answer is mostly "nothing moved", found without building the key.
    if (StillApplied()) return;
    SetLayout();
}

void GridLayout::SetLayout() {
    auto* rect = CachedCast<RectTransform>(transform());
    if (!rect) return;
    // Stored before the early return for an empty grid, so that a grid without cells also counts
    // as applied and is not redone each frame.
    Remember(rect->rect().size());

    std::vector<RectTransform*>& cells = m_cells;
    cells.clear();
    for (Transform* child : transform()->children())
        if (auto* childRect = CachedCast<RectTransform>(child); childRect && child->entity()->activeSelf())
            cells.push_back(childRect);
    const int n = static_cast<int>(cells.size());
    if (n == 0) return;

    const Rect area = rect->rect();
    const Vector2 step = m_cellSize + m_spacing;
    const float innerWidth = area.width - m_padding.left - m_padding.right;
    const float innerHeight = area.height - m_padding.top - m_padding.bottom;
    // How many cells fit across (or down) when nothing fixes the count; a tiny slack forgives rounding.
    auto fit = [](float space, float cell, float gap) {
        // n cells need only n - 1 gaps, so one gap is added to the space before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3, where 320 / 110 would give 2. A
        // cell plus gap of zero or less would break the division and counts as one.
        return cell + gap <= 0
                   ? 1
                   : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1;
    int rows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        // No more columns than children, so that alignment works on the width really used. Rows
        // round up: 5 children in 2 columns give (5 + 1) / 2 = 3. Neither divisor can be zero, as
        // n and the constraint count are at least 1 here.
        columns = std::min(m_constraintCount, n);
        rows = (n + columns - 1) / columns;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = std::min(m_constraintCount, n);
        columns = (n + rows - 1) / rows;
    } else if (m_startAxis == Axis::Horizontal) {
        columns = std::min(fit(innerWidth, m_cellSize.x, m_spacing.x), n);
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::min(fit(innerHeight, m_cellSize.y, m_spacing.y), n);
        columns = (n + rows - 1) / rows;
    }

    const Vector2 used(columns * m_cellSize.x + (columns - 1) * m_spacing.x,
                       rows * m_cellSize.y + (rows - 1) * m_spacing.y);
    // The alignment shares out the space left over: 400 inside with 320 used and centred shifts
    // the grid by 40. If the grid is too large the remainder is negative, and a centred grid
    // spills over both sides equally.
    const float startX = m_padding.left + (innerWidth - used.x) * HorizontalFraction(m_childAlignment);
    const float startY = m_padding.top + (innerHeight - used.y) * VerticalFractionFromTop(m_childAlignment);
    const bool fromRight = m_startCorner == Corner::UpperRight || m_startCorner == Corner::LowerRight;
    const bool fromBottom = m_startCorner == Corner::LowerLeft || m_startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // Child 4 lands in column 1, row 1 when filling rows of 3, and in column 2, row 0 when
        // filling columns of 2.
        int column = m_startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = m_startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors the index within the full grid, so an incomplete last row starts at the right
        // edge as well.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        RectTransform* cell = cells[i];
        // Cells hang from the upper-left corner of the rectangle, measured downwards.
        cell->setAnchorMin(Vector2(0, 1));
        cell->setAnchorMax(Vector2(0, 1));
        cell->setSizeDelta(m_cellSize);
        const float left = startX + column * step.x;
        const float top = startY + row * step.y;
        const Vector2 pivot = cell->pivot();
        // The position is that of the pivot, with y pointing up, hence the minus: a 100 by 100
        // cell at left 110, top 0 with a centred pivot goes to (160, -50).
        cell->setAnchoredPosition(
            Vector2(left + m_cellSize.x * pivot.x, -(top + m_cellSize.y * (1.0f - pivot.y))));
    }
}

}  // namespace engine
