#pragma once
// Settings over a whole subtree of the user interface: an alpha that multiplies every drawing below it,
// and whether the subtree takes pointer input at all.
#include <algorithm>
#include <vector>

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup() { Live().push_back(this); }
    ~CanvasGroup() override { std::erase(Live(), this); }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    // Whether any group there is turns input off (enabled and not interactable): while none does, no
    // selectable needs to look at the groups above it.
    static bool AnyTurnsInputOff() {
        return std::any_of(Live().begin(), Live().end(), [](const CanvasGroup* group) {
            return group->enabled() && !group->m_interactable;
        });
    }

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    // False: nothing below is hit by the pointer (it lets the pointer through to what lies beneath).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    // False: the selectables below take no input (they still block the pointer).
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value) { m_interactable = value; }

private:
    static std::vector<const CanvasGroup*>& Live() {
        // Never destroyed: groups may outlive the statics of the process at its exit.
        static auto* groups = new std::vector<const CanvasGroup*>();
        return *groups;
    }

    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
};

}  // namespace engine
