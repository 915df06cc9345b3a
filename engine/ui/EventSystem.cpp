/*
 * Turns pointer positions, presses and wheel turns into calls on the handler interfaces of
 * components. Moves, presses, releases and scrolls find the entity under the pointer with Raycast,
 * climb from it with FindTarget and deliver with Send. A press stores separate targets for down,
 * click and drag, and the later moves and the release work with those, not with whatever lies
 * under the pointer by then. Handlers run in the middle of these methods and may destroy entities
 * or end the press, so the stored targets are read again before a send.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoggedCall.h"

namespace engine {

namespace {

// Handler interfaces are no components themselves, so each component is cross-cast to H. An
// inactive entity yields an empty list, which makes FindTarget climb past it.
template <class H>
std::vector<H*> Handlers(Entity* entity) {
    std::vector<H*> found;
    if (!entity || !entity->activeInHierarchy()) return found;
    for (Component* component : entity->GetComponents<Component>())
        if (auto* handler = dynamic_cast<H*>(component); handler && component->isActiveAndEnabled())
            found.push_back(handler);
    return found;
}

// The nearest entity from `from` upwards with a component that takes H.
template <class H>
Entity* FindTarget(Entity* from) {
    for (Entity* at = from; at; at = at->parent())
        if (!Handlers<H>(at).empty()) return at;
    return nullptr;
}

// Sends to every taker on `target`; a taker may destroy or hide what it sits on, so each is checked anew.
// A taker that fails (a widget's listener) is logged and the others still take the event.
template <class H, class M>
void Send(Entity* target, PointerEventData& data, M method) {
    Ref<Entity> kept(target);
    for (H* handler : Handlers<H>(target)) {
        // An entity that is gone or hidden ends the whole send, while a single disabled component
        // is only skipped.
        if (!kept || !kept->activeInHierarchy()) return;
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !component->isActiveAndEnabled()) continue;
        LoggedCall("Pointer event of " + component->ToString(), [&] { (handler->*method)(data); });
    }
}

}  // namespace

// Goes from the last drawn item to the first. An item that fails a test does not stop the search,
// so the pointer passes through it to what lies below. The item's interactable flag is not asked:
// a graphic with input turned off still takes the hit and covers those beneath.
Entity* EventSystem::Raycast(const Vector2& screen) {
    Canvas::ForceUpdateCanvases();
    const std::vector<DrawItem> items = DrawOrder::Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget() || !it->InClip(screen)) continue;
        auto* rect = dynamic_cast<RectTransform*>(it->entity->transform());
        if (rect && rect->ContainsScreenPoint(screen)) return it->entity;
    }
    return nullptr;
}

void EventSystem::UpdateHover(PointerEventData& data) {
    Entity* enter = FindTarget<IPointerEnterHandler>(data.hit);
    Entity* exit = FindTarget<IPointerExitHandler>(data.hit);
    // An entity that takes only the exit counts as hovered just when nothing from the hit upwards
    // takes the enter. Handler entities are compared, not hits, so moving between two children of
    // one handler sends neither exit nor enter.
    Entity* now = enter ? enter : exit;
    if (now == m_hovered.get()) return;
    if (Entity* old = m_hovered.get())
        Send<IPointerExitHandler>(old, data, &IPointerExitHandler::OnPointerExit);
    m_hovered = now;
    if (now) Send<IPointerEnterHandler>(now, data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::PointerMove(const Vector2& screen) {
    Input::InjectPointerPosition(screen);
    // The delta needs the previous position, so the event is built before m_position is
    // overwritten.
    PointerEventData data{screen, m_pressPosition, screen - m_position, m_dragging, Raycast(screen)};
    m_position = screen;
    UpdateHover(data);
    if (!m_down) return;
    Entity* drag = m_dragTarget.get();
    if (!drag) return;
    // Measured from the press, not from the last move: with a threshold of 10, a press at (100,
    // 100) becomes a drag at (106, 108), exactly 10 away. That same move sends the begin and then
    // the first drag.
    if (!m_dragging && Vector2::Distance(screen, m_pressPosition) >= m_dragThreshold) {
        m_dragging = data.dragging = true;
        Send<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    }
    // Both are tested again because the begin handler may have cancelled the press or destroyed
    // the target.
    if (m_dragging && m_dragTarget) Send<IDragHandler>(m_dragTarget.get(), data, &IDragHandler::OnDrag);
}

void EventSystem::PointerDown(const Vector2& screen) {
    // A second down without an up first finishes the old press where the pointer last was, so its
    // taker still hears the up.
    if (m_down) PointerUp(m_position);
    Input::InjectPointerPosition(screen);
    PointerEventData data{screen, screen, screen - m_position, false, Raycast(screen)};
    m_position = m_pressPosition = screen;
    UpdateHover(data);
    m_down = true;
    m_dragging = false;
    m_pressed = FindTarget<IPointerDownHandler>(data.hit);
    m_clickTarget = FindTarget<IPointerClickHandler>(data.hit);
    // Chosen by IDragHandler alone; the begin and the end go to this same entity if it takes them.
    m_dragTarget = FindTarget<IDragHandler>(data.hit);
    // A press anywhere but on the focused field ends its edit.
    if (InputField* field = InputField::focused(); field && field->entity() != m_clickTarget.get())
        field->DeactivateInputField();
    if (Entity* pressed = m_pressed.get())
        Send<IPointerDownHandler>(pressed, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::PointerUp(const Vector2& screen) {
    if (!m_down) return;
    Input::InjectPointerPosition(screen);
    // A release at a new place counts as a move first, so the hover is brought up to date and a
    // jump past the threshold becomes a drag, which rules out the click.
    if (!(screen == m_position)) PointerMove(screen);
    PointerEventData data{screen, m_pressPosition, Vector2::zero(), m_dragging, Raycast(screen)};
    // Cleared before the handlers run, so a handler that calls PointerUp or CancelPointer returns
    // at once.
    m_down = false;
    // The up goes to what took the down, wherever the pointer is now.
    if (Entity* pressed = m_pressed.get())
        Send<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    Entity* click = m_clickTarget.get();
    // The click target is looked up again at the release point and must be the one from the press;
    // the order is up, click, end of drag.
    if (click && !m_dragging && FindTarget<IPointerClickHandler>(data.hit) == click)
        Send<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    if (m_dragging)
        if (Entity* drag = m_dragTarget.get()) Send<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    m_dragging = false;
    m_pressed = m_clickTarget = m_dragTarget = nullptr;
}

void EventSystem::Scroll(const Vector2& lines) {
    PointerEventData data{m_position, m_pressPosition,     Vector2::zero(),
                          m_dragging, Raycast(m_position), lines};
    if (Entity* target = FindTarget<IScrollHandler>(data.hit))
        Send<IScrollHandler>(target, data, &IScrollHandler::OnScroll);
}

void EventSystem::CancelPointer() {
    if (!m_down) return;
    // No raycast is made: the hit is null, and the hovered entity stays as it was.
    PointerEventData data{m_position, m_pressPosition, Vector2::zero(), m_dragging, nullptr};
    m_down = false;
    if (Entity* pressed = m_pressed.get())
        Send<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    if (m_dragging)
        if (Entity* drag = m_dragTarget.get()) Send<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    m_dragging = false;
    m_pressed = m_clickTarget = m_dragTarget = nullptr;
}

void EventSystem::TextInput(const std::string& typed) {
    if (InputField* field = InputField::focused()) field->AppendText(typed);
}

}  // namespace engine
