#pragma once
// Settings over a whole subtree of the user interface: an alpha that multiplies every drawing below it,
// and whether the subtree takes pointer input at all.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    // False: nothing below is hit by the pointer (it lets the pointer through to what lies beneath).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    // False: the selectables below take no input (they still block the pointer).
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value) { m_interactable = value; }

private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
};

}  // namespace engine
