#pragma once
// The renderer's own walk of the user interface, until the toolkit's draw order replaces it. The order the
// renderer draws the user interface in: canvases by sorting order (a root canvas by its own,
// a nested canvas that overrides sorting by its own too, else as part of its parent's), ties in the order
// the scene holds them; within a canvas depth-first in sibling order, so later siblings cover earlier
// ones. Inactive entities and everything under them are left out, as are entities under no canvas.
#include <vector>

namespace engine {

class Entity;

struct CanvasItem {
    Entity* entity;
    // The top-most canvas above the entity, whose rectangle is the screen.
    Entity* rootCanvas;
};

class CanvasWalk {
public:
    static std::vector<CanvasItem> Collect(const std::vector<Entity*>& roots);
};

}  // namespace engine
