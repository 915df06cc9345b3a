/*
 * Slides the scrolled content with at most one coroutine at a time. SetScrollPosition drops the
 * scroll in progress, notes the item and starts CoScrollPosition, which measures, tweens and
 * clears the item again. An item set earlier than that waits in m_transScrollTarget until Start
 * hands it over.
 */
#include "screens/framework/widgets/UIScrollSetter.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RoutineTween.h"
#include "engine/ui/Tween.h"

namespace Zendra {

using engine::Mathf;
using engine::Vector2;

void UIScrollSetter::Start() {
    // The raw pointer is taken before the call, so the item survives StopScroll clearing
    // m_transScrollTarget.
    if (m_transScrollTarget) SetScrollPosition(m_transScrollTarget.get());
}

bool UIScrollSetter::isScrolling() const {
    engine::Engine* running = engine::Engine::Current();
    // The coroutine leaves m_coScroll set when it ends by itself, so the handle alone proves
    // nothing and the engine is asked.
    return m_coScroll && running && running->routines().IsRunning(m_coScroll);
}

void UIScrollSetter::StopScroll() {
    if (m_coScroll) StopCoroutine(m_coScroll);
    m_coScroll = {};
    m_transScrollTarget = nullptr;
}

void UIScrollSetter::SetScrollPosition(engine::RectTransform* transItem) {
    // Must come before the assignment, since it empties m_transScrollTarget.
    StopScroll();
    m_transScrollTarget = transItem;
    // Before the first start the start itself scrolls; while inactive nothing does.
    if (isStarted() && isActiveAndEnabled())
        m_coScroll = StartCoroutine(CoScrollPosition(transItem, m_fScrollDuration));
}

Vector2 UIScrollSetter::GetContentsPosition() const {
    return m_transContents ? m_transContents->anchoredPosition() : Vector2::zero();
}

Vector2 UIScrollSetter::GetContentsItemPosition(Vector2 position) const {
    if (!m_transContents || !m_transMask) return Vector2::zero();
    const engine::Rect mask = m_transMask->rect();
    const Vector2 contents = m_transContents->sizeDelta();
    // With a mask 400 wide and a content 1000 wide, an item at x 500 gives 500 - 200 = 300,
    // returned as -300: the content moves left to bring it in.
    const float x = Mathf::Clamp(position.x - mask.width / 2, 0.0f, contents.x);
    // Measured down from the content's height: height 1000, mask 300 and item y 600 give 1000 -
    // 750 = 250.
    const float y = Mathf::Clamp(contents.y - (position.y + mask.height / 2), 0.0f, contents.y);
    return {-x, y};
}

void UIScrollSetter::SetContentsPosition(Vector2 position) {
    if (m_transContents) m_transContents->setAnchoredPosition(position);
}

engine::Routine UIScrollSetter::CoScrollPosition(engine::Ref<engine::RectTransform> transItem,
                                                 float fDuration) {
    // Tells an item lost during the wait from a null one passed on purpose, which scrolls to zero.
    const bool hadItem = transItem != nullptr;
    co_yield engine::WaitForEndOfFrame{};
    // The item may have gone during the wait: the content then stays where it is.
    if (hadItem && !transItem) {
        Debug::LogWarning("UIScrollSetter: the item to scroll to was destroyed before the scroll began.");
        m_transScrollTarget = nullptr;
        co_return;
    }
    const Vector2 start = GetContentsPosition();
    const Vector2 end = transItem ? GetContentsItemPosition(transItem->anchoredPosition()) : Vector2::zero();
    if (fDuration <= 0) {
        SetContentsPosition(end);
        m_transScrollTarget = nullptr;
        co_return;
    }
    engine::Tween* tween =
        m_transContents ? engine::Tween::MoveAnchored(m_transContents->entity(), end, fDuration) : nullptr;
    const engine::RoutineTween scroll(tween ? tween->setFrom({start.x, start.y, 0, 0}) : nullptr);
    while (scroll.running()) co_yield nullptr;
    m_transScrollTarget = nullptr;
}

}  // namespace Zendra
