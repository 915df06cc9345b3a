#pragma once
// Settings over a whole subtree of the user interface: an alpha that multiplies every drawing below it,
// and whether the subtree takes pointer input at all.
#include <algorithm>
#include <vector>

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    ~CanvasGroup() override {
        if (!m_interactable) std::erase(NotInteractable(), this);
    }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    // Whether any group there is turns input off (enabled and not interactable): while none does, no
    // selectable needs to look at the groups above it.
    static bool AnyTurnsInputOff() {
        const std::vector<const CanvasGroup*>* off = s_notInteractable;
        return off && std::any_of(off->begin(), off->end(),
                                  [](const CanvasGroup* group) { return group->enabled(); });
    }

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    // False: nothing below is hit by the pointer (it lets the pointer through to what lies beneath).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    // False: the selectables below take no input (they still block the pointer).
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value) {
        if (value == m_interactable) return;
        m_interactable = value;
        if (value)
            std::erase(NotInteractable(), this);
        else
            NotInteractable().push_back(this);
    }

private:
    // The groups whose flag turns input off, so that a frame's question walks only those (mostly none).
    // Made by the first such group and never destroyed: groups may outlive the statics of the process.
    static inline std::vector<const CanvasGroup*>* s_notInteractable = nullptr;
    static std::vector<const CanvasGroup*>& NotInteractable() {
        if (!s_notInteractable) s_notInteractable = new std::vector<const CanvasGroup*>();
        return *s_notInteractable;
    }

    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
};

}  // namespace engine
