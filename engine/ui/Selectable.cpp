#include "engine/ui/Selectable.h"

#include "engine/Entity.h"
#include "engine/Time.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    m_interactable = interactable;
    ApplyTint();
}

bool Selectable::GroupsAllowInput() const {
    for (const Entity* at = entity(); at; at = at->parent())
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable())
            return false;
    return true;
}

void Selectable::setColors(const ColorBlock& colors) {
    m_colors = colors;
    ApplyTint();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    ApplyTint(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentColor() const {
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    return Color(c.r * m_colors.colorMultiplier, c.g * m_colors.colorMultiplier,
                 c.b * m_colors.colorMultiplier, c.a * m_colors.colorMultiplier);
}

void Selectable::ApplyTint(bool instant) {
    Graphic* graphic = m_targetGraphic.get();
    if (!graphic) return;
    const Color target = currentColor();
    if (m_fading ? target == m_fadeTo : target == graphic->tint()) return;
    // Before the first frame, or off screen, there is nothing to fade from.
    if (instant || m_colors.fadeDuration <= 0 || !isActiveAndEnabled() || !isStarted()) {
        m_fading = false;
        graphic->setTint(target);
        return;
    }
    m_fadeFrom = graphic->tint();
    m_fadeTo = target;
    m_fadeStart = Time::unscaledTimeAsDouble();
    m_fading = true;
}

void Selectable::Update() {
    // A canvas group above may have turned input off or on since the last frame.
    ApplyTint();
    if (!m_fading) return;
    Graphic* graphic = m_targetGraphic.get();
    if (!graphic) return;
    const float t = static_cast<float>((Time::unscaledTimeAsDouble() - m_fadeStart) / m_colors.fadeDuration);
    if (t >= 1) {
        m_fading = false;
        graphic->setTint(m_fadeTo);
        return;
    }
    graphic->setTint(Color::Lerp(m_fadeFrom, m_fadeTo, t));
}

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
    ApplyTint(true);
}

void Selectable::OnDisable() {
    m_pointerInside = m_pointerDown = false;
    ApplyTint(true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    ApplyTint();
}

}  // namespace engine
