#pragma once
// The order in which the user interface is drawn, bottom first, which is also the order input hits it in
// reverse: canvases by sorting order (equal orders in scene order), each canvas depth-first in sibling
// order so later siblings cover earlier ones and children cover their parent (a child with a positive
// local depth lies behind it). A nested canvas that
// overrides sorting is lifted out of its parent and drawn at its own order; one that does not is part of
// its parent. Inactive subtrees, disabled graphics and graphics outside every canvas are not drawn. The
// masks above a graphic give its clip: the overlap of their rectangles' bounds on the screen.
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Entity;
class Graphic;

struct DrawItem {
    Entity* entity;
    Graphic* graphic;
    float alpha;           // product of the canvas groups' alphas over the graphic
    bool blocksRaycasts;   // no canvas group above lets the pointer through
    bool interactable;     // no canvas group above turns input off
    int sortingOrder;      // of the canvas it is drawn in
    bool clipped = false;  // a mask above cuts it to `clip`
    Rect clip;             // screen pixels from the lower left, y up

    // Whether a screen point lies in the clip (every point when there is none).
    bool InClip(const Vector2& screen) const { return !clipped || clip.Contains(screen); }
};

class DrawOrder {
public:
    // Over the root entities of the running engine.
    static std::vector<DrawItem> Collect();
    static std::vector<DrawItem> Collect(const std::vector<Entity*>& roots);
};

}  // namespace engine
