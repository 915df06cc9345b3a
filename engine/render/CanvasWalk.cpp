/*
 * Flattens the entity trees into one back-to-front list. FindCanvases goes down from each root to
 * the first enabled canvas on a path and hands that subtree to Walk, which fills layers and opens
 * a new one at each nested canvas that overrides sorting. Collect then sorts the layers and joins
 * them.
 */
#include "engine/render/CanvasWalk.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

struct Layer {
    int sortingOrder;
    std::vector<CanvasItem> items;
};

const Canvas* EnabledCanvas(const Entity* entity) {
    const Canvas* canvas = entity->GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

// The layer goes down as an index, not a reference, since a push_back deeper in the recursion can
// reallocate the vector.
void Walk(Entity* entity, Entity* rootCanvas, size_t layer, std::vector<Layer>& layers) {
    if (!entity->activeInHierarchy()) return;
    layers[layer].items.push_back({entity, rootCanvas});
    for (Entity* child : entity->children()) {
        size_t childLayer = layer;
        const Canvas* canvas = EnabledCanvas(child);
        if (canvas && canvas->overrideSorting() && child->activeInHierarchy()) {
            layers.push_back({canvas->sortingOrder(), {}});
            childLayer = layers.size() - 1;
        }
        Walk(child, rootCanvas, childLayer, layers);
    }
}

// Roots that are no canvas may still hold canvases further down.
void FindCanvases(Entity* entity, std::vector<Layer>& layers) {
    if (!entity->activeInHierarchy()) return;
    if (const Canvas* canvas = EnabledCanvas(entity)) {
        layers.push_back({canvas->sortingOrder(), {}});
        Walk(entity, entity, layers.size() - 1, layers);
        return;
    }
    for (Entity* child : entity->children()) FindCanvases(child, layers);
}

}  // namespace

std::vector<CanvasItem> CanvasWalk::Collect(const std::vector<Entity*>& roots) {
    std::vector<Layer> layers;
    for (Entity* root : roots) FindCanvases(root, layers);
    // Stable, so equal orders keep the order of discovery: layers of 1, 0, 1 come out as 0, first
    // 1, second 1.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<CanvasItem> order;
    for (Layer& layer : layers) order.insert(order.end(), layer.items.begin(), layer.items.end());
    return order;
}

}  // namespace engine
