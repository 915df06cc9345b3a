/*
 * Turns the entity tree into a flat list of graphics, ordered back to front. A depth-first walk
 * carries the alpha, input flags and clip rectangle down from parent to child and puts each
 * graphic into the batch of its sorting canvas. The batches are then sorted by canvas order and
 * joined, so the scene order within a batch is kept.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

// The graphics of one canvas that sorts by itself, together with those of nested canvases that do
// not override sorting.
struct Batch {
    int order;
    std::vector<DrawItem> items;
};

// Passed by value down the walk, so what an entity changes reaches its own graphics and its
// descendants but not its siblings.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

// The bounds on the screen of an entity's rectangle; none for an entity without a rect transform.
bool ScreenBounds(const Entity* entity, Rect& bounds) {
    const auto* rect = dynamic_cast<const RectTransform*>(entity->transform());
    if (!rect) return false;
    // The bounds start inverted so that the first corner replaces all four.
    float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    bounds = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return true;
}

Rect Overlap(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    // The upper edges never fall below the lower ones: spans 0 to 10 and 20 to 30 give 20 to 20,
    // an empty clip rather than an inverted one.
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(a.xMax(), b.xMax())),
                            std::max(yMin, std::min(a.yMax(), b.yMax())));
}

class Collector {
public:
    // The batch is an index into the list, or -1 while no enabled canvas has been met; an index
    // stays valid when the list grows.
    void Visit(Entity* entity, int batch, Inherited inherited) {
        if (!entity->activeInHierarchy()) return;
        if (const CanvasGroup* group = entity->GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Groups multiply: 0.5 below 0.5 draws at 0.25. An input flag once turned off stays
            // off further down.
            inherited.alpha *= group->alpha();
            inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts();
            inherited.interactable = inherited.interactable && group->interactable();
        }
        Rect bounds;
        if (const Mask* mask = entity->GetComponent<Mask>();
            mask && mask->enabled() && ScreenBounds(entity, bounds)) {
            // A nested mask can only narrow the clip. A mask clips its own entity's graphics as
            // well, since they are added after this.
            inherited.clip = inherited.clipped ? Overlap(inherited.clip, bounds) : bounds;
            inherited.clipped = true;
        }
        if (const Canvas* canvas = entity->GetComponent<Canvas>(); canvas && canvas->enabled()) {
            // The outermost canvas opens a batch regardless of its override flag, because there is
            // no batch to join yet.
            if (batch < 0 || canvas->overrideSorting()) {
                batch = static_cast<int>(m_batches.size());
                m_batches.push_back({canvas->sortingOrder(), {}});
            }
        }
        // A child placed behind its parent (a positive local depth, such as a text's outline) is drawn
        // before the parent's own graphics.
        const std::vector<Entity*> children = entity->children();
        for (Entity* child : children)
            if (child->transform()->localPosition().z > 0) Visit(child, batch, inherited);
        // Graphics outside any canvas are left out, but their children are still visited, as a
        // canvas may lie below.
        if (batch >= 0)
            for (Graphic* graphic : entity->GetComponents<Graphic>())
                if (graphic->enabled())
                    m_batches[batch].items.push_back(
                        {entity, graphic, inherited.alpha, inherited.blocksRaycasts, inherited.interactable,
                         m_batches[batch].order, inherited.clipped, inherited.clip});
        // The exact negation of the first pass's test, so each child is visited in just one of the
        // two passes.
        for (Entity* child : children)
            if (!(child->transform()->localPosition().z > 0)) Visit(child, batch, inherited);
    }

    std::vector<DrawItem> Finish() {
        // The sort must be stable: batches met with orders 0, 5, 0 come out as first, third,
        // second, so equal orders keep scene order.
        std::stable_sort(m_batches.begin(), m_batches.end(),
                         [](const Batch& a, const Batch& b) { return a.order < b.order; });
        std::vector<DrawItem> items;
        for (Batch& batch : m_batches) items.insert(items.end(), batch.items.begin(), batch.items.end());
        return items;
    }

private:
    std::vector<Batch> m_batches;
};

}  // namespace

std::vector<DrawItem> DrawOrder::Collect() {
    Engine* running = Engine::Current();
    return running ? Collect(running->rootEntities()) : std::vector<DrawItem>{};
}

std::vector<DrawItem> DrawOrder::Collect(const std::vector<Entity*>& roots) {
    Collector collector;
    // Each root starts without a batch and with fresh settings, while all roots share one
    // collector so that their canvases sort together.
    for (Entity* root : roots) collector.Visit(root, -1, {});
    return collector.Finish();
}

}  // namespace engine
