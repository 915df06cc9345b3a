#pragma once
// Brings an item of a scrolled content into the middle of its mask: the content's anchored position moves
// there over a duration of game time (a paused clock holds it), or at once for a duration of 0 or less.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"

namespace Zendra {

class UIScrollSetter : public engine::Component {
public:
    // Stops a running scroll and scrolls to `transItem`; before the first start, or while inactive, it
    // only remembers the item (a start scrolls to it).
    void SetScrollPosition(engine::RectTransform* transItem);

    // The content's anchored position; zero without content.
    engine::Vector2 GetContentsPosition() const;
    // Where the content goes to show an item at `position` (its anchored position) in the mask's middle,
    // kept within the content's size; zero without content or mask.
    engine::Vector2 GetContentsItemPosition(engine::Vector2 position) const;
    void SetContentsPosition(engine::Vector2 position);
    bool isScrolling() const;

    engine::Ref<engine::RectTransform> m_transContents;
    engine::Ref<engine::RectTransform> m_transMask;
    float m_fScrollDuration = 0.5f;
    engine::Ref<engine::RectTransform> m_transScrollTarget;

protected:
    void Start() override;

private:
    // Waits for the end of the frame, then moves the content from where it is to the item's position.
    engine::Routine CoScrollPosition(engine::Ref<engine::RectTransform> transItem, float fDuration);
    void StopScroll();

    engine::RoutineHandle m_coScroll;
};

}  // namespace Zendra
