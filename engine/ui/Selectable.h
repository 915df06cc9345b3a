#pragma once
// The base of the widgets a pointer works (button, toggle, slider): whether it takes input, its state
// (normal, highlighted under the pointer, pressed, disabled) and the tint each state gives its target
// graphic, by default the graphic on its own entity.
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The tints of a selectable's states, multiplied by `colorMultiplier`. A change of state fades the tint
// over `fadeDuration` seconds of unscaled time (0: at once).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable);
    // Its own flag and every canvas group above it allow input.
    bool IsInteractable() const {
        // Asked by the tint every frame; mostly no group anywhere turns input off.
        return m_interactable && (!CanvasGroup::AnyTurnsInputOff() || GroupsAllowInput());
    }
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void setTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    // The tint of the current state, where the fade is heading.
    Color currentColor() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Update() override;
    // Heads the tint for the current state; `instant` skips the fade.
    void ApplyTint(bool instant = false);

private:
    bool GroupsAllowInput() const;

    bool m_interactable = true;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    Color m_fadeFrom;
    Color m_fadeTo;
    double m_fadeStart = 0;
    bool m_fading = false;
};

}  // namespace engine
