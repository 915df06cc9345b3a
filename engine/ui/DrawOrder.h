#pragma once
// The order in which the user interface is drawn, bottom first, which is also the order input hits it in
// reverse: canvases by sorting order (equal orders in scene order), each canvas depth-first in sibling
// order so later siblings cover earlier ones and children cover their parent (a child with a positive
// local depth lies behind it). A nested canvas that
// overrides sorting is lifted out of its parent and drawn at its own order; one that does not is part of
// its parent. Inactive subtrees, disabled graphics and graphics outside every canvas are not drawn.
#include <vector>

namespace engine {

class Entity;
class Graphic;

struct DrawItem {
    Entity* entity;
    Graphic* graphic;
    float alpha;          // product of the canvas groups' alphas over the graphic
    bool blocksRaycasts;  // no canvas group above lets the pointer through
    bool interactable;    // no canvas group above turns input off
    int sortingOrder;     // of the canvas it is drawn in
};

class DrawOrder {
public:
    // Over the root entities of the running engine.
    static std::vector<DrawItem> Collect();
    static std::vector<DrawItem> Collect(const std::vector<Entity*>& roots);
};

}  // namespace engine
