#pragma once
// A badge counter: a count, a badge shown only while the count is above 0 and a text with the count.
// Screens derive their own badges (the mail badge) and feed it through UpdateCount; others observe it.
#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Zendra {

class UIBaseIndicator : public engine::Component {
public:
    int counter() const { return m_iCounter.value(); }
    // `onChangedCount` runs on every change of the count; with `bCallbackNow` also at once.
    void Subscribe(const EventEx::On<int>& onChangedCount, bool bCallbackNow) {
        m_iCounter.AddObserver(onChangedCount, bCallbackNow);
    }
    void Unsubscribe(const EventEx::On<int>& onChangedCount) { m_iCounter.DelObserver(onChangedCount); }
    // The count becomes `iCount` (observers called when it changed); the badge shows for a count above 0,
    // and the text reads the count whatever it is.
    virtual void UpdateCount(int iCount);

    EventEx::Value<int> m_iCounter;
    engine::Ref<engine::Entity> m_objIndicator;
    engine::Ref<engine::Label> m_txtIndicatorCount;
};

}  // namespace Zendra
