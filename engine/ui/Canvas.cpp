/*
 * Fits root canvases to the screen and answers which canvas is the root. Refresh does the fitting,
 * taking the scale from the root's scaler, and runs on enable, on each update and through
 * ForceUpdateCanvases. Scale and position are written on each fit, while anchors, size and the
 * size event are touched only when they differ.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LoggedCall.h"

namespace engine {

namespace {

// A disabled canvas counts as absent, so a canvas below it can be a root.
Canvas* EnabledCanvas(const Entity* entity) {
    Canvas* canvas = entity->GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

// Parents come before their children, and an inactive entity cuts off its whole subtree.
void CollectCanvases(Entity* entity, std::vector<Canvas*>& out) {
    if (!entity->activeInHierarchy()) return;
    if (Canvas* canvas = EnabledCanvas(entity)) out.push_back(canvas);
    for (Entity* child : entity->children()) CollectCanvases(child, out);
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (Entity* up = entity() ? entity()->parent() : nullptr; up; up = up->parent())
        if (EnabledCanvas(up)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Entity* up = entity() ? entity()->parent() : nullptr; up; up = up->parent())
        if (Canvas* canvas = EnabledCanvas(up)) root = canvas;
    return root;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    return scaler->FactorFor(Vector2(static_cast<float>(DisplaySettings::screenWidth()),
                                     static_cast<float>(DisplaySettings::screenHeight())));
}

void Canvas::Refresh() {
    const Vector2 screen(static_cast<float>(DisplaySettings::screenWidth()),
                         static_cast<float>(DisplaySettings::screenHeight()));
    // Headless runs set no screen: their canvases keep the size their builder gave them.
    if (screen.x < 1 || screen.y < 1) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || !isRootCanvas()) return;
    const float scale = scaleFactor();
    // A 1600x1200 screen at factor 2 gives a size of 800x600, which the local scale of 2 stretches
    // back over the whole screen.
    const Vector2 size = screen / scale;
    rect->setLocalScale(Vector3(scale, scale, 1.0f));
    // The position is that of the pivot: a centred pivot on a 1600x1200 screen sits at (800, 600),
    // which puts the lower-left corner at the origin.
    const Vector2 pivotAt = Vector2::Scale(screen, rect->pivot());
    rect->setLocalPosition(Vector3(pivotAt.x, pivotAt.y, 0.0f));
    if (rect->anchorMin() == Vector2::zero() && rect->anchorMax() == Vector2::zero() &&
        rect->sizeDelta() == size)
        return;
    rect->setAnchorMin(Vector2::zero());
    rect->setAnchorMax(Vector2::zero());
    rect->setSizeDelta(size);
    // Set again so that the pivot ends at this point whatever the anchor and size changes did to
    // the position.
    rect->setLocalPosition(Vector3(pivotAt.x, pivotAt.y, 0.0f));
    // The renderer and the input refresh canvases too: a failing listener must not reach them.
    LoggedCall("Size change of " + ToString(), [this] { m_onSizeChanged.Invoke(); });
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : AllCanvases())
        if (canvas->isActiveAndEnabled()) canvas->Refresh();
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    if (Engine* running = Engine::Current())
        for (Entity* root : running->rootEntities()) CollectCanvases(root, out);
    return out;
}

}  // namespace engine
