/*
 * Builds and grows axis-aligned rectangles from positions and sizes alone; the transform case
 * reads two world corners and hands them to the two-corner overload.
 */
#include "core/geometry/RectExtensions.h"

#include <algorithm>
#include <cmath>

namespace Zendra {

engine::Rect RectExtensions::GetRect(const engine::Vector3& argBottomLeft, const engine::Vector3& argTopRight) {
    const float xMin = std::min(argBottomLeft.x, argTopRight.x);
    const float yMin = std::min(argBottomLeft.y, argTopRight.y);
    return engine::Rect(xMin, yMin, std::fabs(argTopRight.x - argBottomLeft.x), std::fabs(argTopRight.y - argBottomLeft.y));
}

engine::Rect RectExtensions::GetRect(const engine::Vector3& argCenter, float argSize) {
    const float half = argSize / 2.0f;
    return engine::Rect(argCenter.x - half, argCenter.y - half, argSize, argSize);
}

engine::Rect RectExtensions::GetWorldRect(const engine::RectTransform* rectTransform) {
    if (!rectTransform) return engine::Rect::zero();
    const auto corners = rectTransform->GetWorldCorners();
    // Only two opposite corners count: for a rotated transform this is the rectangle over that
    // diagonal, not the bounds of all four corners.
    return GetRect(corners[0], corners[2]);
}

engine::Rect RectExtensions::Extends(const engine::Rect& rect, const engine::Rect& argOther) {
    return engine::Rect::MinMaxRect(std::min(rect.xMin(), argOther.xMin()), std::min(rect.yMin(), argOther.yMin()),
                                    std::max(rect.xMax(), argOther.xMax()), std::max(rect.yMax(), argOther.yMax()));
}

engine::Rect RectExtensions::Extends(const engine::Rect& rect, const engine::Vector2& argSize) {
    // Growing x 10, width 20 by 5 gives x 5, width 25: the maximum stays at 30.
    return engine::Rect(rect.x - argSize.x, rect.y - argSize.y, rect.width + argSize.x, rect.height + argSize.y);
}

}  // namespace Zendra
