#pragma once
// An item of a reward row: a selected mark while the highlight is on it and a rewarded mark where it stops.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Zendra {

class UISequentialSpinItem : public engine::Component {
public:
    virtual void SetRewarded(bool bRewarded);
    virtual void SetSelected(bool bSelected);

    engine::Ref<engine::Entity> m_objSelected;
    engine::Ref<engine::Entity> m_objRewarded;
};

}  // namespace Zendra
