#pragma once
// Rectangle arithmetic in the x-y plane: rectangles from two corners or a centre, the world rectangle of
// a rectangle transform, and growing a rectangle.
#include "engine/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class RectExtensions {
public:
    // The rectangle spanned by the x and y of two corners given in any order (z is ignored).
    static engine::Rect GetRect(const engine::Vector3& argBottomLeft, const engine::Vector3& argTopRight);
    // The square of side `argSize` centred on the x and y of `argCenter`.
    static engine::Rect GetRect(const engine::Vector3& argCenter, float argSize);
    // From the bottom-left to the top-right world corner; the zero rectangle for none.
    static engine::Rect GetWorldRect(const engine::RectTransform* rectTransform);
    // The smallest rectangle holding both.
    static engine::Rect Extends(const engine::Rect& rect, const engine::Rect& argOther);
    // The minimum corner moves by -argSize and the size grows by argSize once, so the rectangle grows
    // towards its minimum corner only and its maximum corner stays.
    static engine::Rect Extends(const engine::Rect& rect, const engine::Vector2& argSize);
    static engine::Rect Extends(const engine::Rect& rect, float argSize) {
        return Extends(rect, engine::Vector2(argSize, argSize));
    }
};

}  // namespace Zendra
