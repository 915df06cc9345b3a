#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Batch {
    int order;
    std::vector<DrawItem> items;
};

struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

class Collector {
public:
    void Visit(Entity* entity, int batch, Inherited inherited) {
        if (!entity->activeInHierarchy()) return;
        if (const CanvasGroup* group = entity->GetComponent<CanvasGroup>(); group && group->enabled()) {
            inherited.alpha *= group->alpha();
            inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts();
            inherited.interactable = inherited.interactable && group->interactable();
        }
        if (const Canvas* canvas = entity->GetComponent<Canvas>(); canvas && canvas->enabled()) {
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
        if (batch >= 0)
            for (Graphic* graphic : entity->GetComponents<Graphic>())
                if (graphic->enabled())
                    m_batches[batch].items.push_back({entity, graphic, inherited.alpha,
                                                      inherited.blocksRaycasts, inherited.interactable,
                                                      m_batches[batch].order});
        for (Entity* child : children)
            if (!(child->transform()->localPosition().z > 0)) Visit(child, batch, inherited);
    }

    std::vector<DrawItem> Finish() {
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
    for (Entity* root : roots) collector.Visit(root, -1, {});
    return collector.Finish();
}

}  // namespace engine
