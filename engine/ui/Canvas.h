#pragma once
// A drawing layer of the user interface. A root canvas (one with no canvas above it) covers the screen:
// its rectangle is the screen's size divided by its scale factor, its scale that factor, its lower-left
// corner at the screen's lower-left corner, so world units are screen pixels with y up. While no
// screen size is set (headless), a root canvas keeps the size its builder gave it. The renderer draws
// canvases by their sorting order, a higher order above a lower one, and within a canvas by sibling order.
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/SceneEvent.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas draws by its own order only when it overrides its parent's.
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool value) { m_overrideSorting = value; }

    // No enabled canvas on any entity above this one.
    bool isRootCanvas() const;
    // The root canvas this one sits in (itself when it is a root).
    Canvas* rootCanvas();
    // Screen pixels per canvas unit: the canvas scaler's factor on a root canvas, the root's otherwise.
    float scaleFactor();

    // Raised on a root canvas when its rectangle changed size (the screen or the scaler changed).
    SceneEvent<>& onSizeChanged() { return m_onSizeChanged; }

    // Fits this root canvas to the screen now; nothing for a nested canvas.
    void Refresh();
    // Fits every active root canvas of the running scenes to the screen: the renderer and the input call
    // this before they read rectangles, so a change of window size shows in the same frame.
    static void ForceUpdateCanvases();
    // The enabled canvases of the running engine, in scene order.
    static std::vector<Canvas*> AllCanvases();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    SceneEvent<> m_onSizeChanged;
};

}  // namespace engine
