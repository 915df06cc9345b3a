#pragma once
// A seat's count (goes, shakes, ppeoks): its number, with one mark shown at zero and another above it.
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class UITextCounter : public engine::Component {
public:
    engine::Ref<engine::Entity> m_objDisabled;
    bool m_bHideDisabled = false;
    engine::Ref<engine::Entity> m_objEnabled;
    engine::Ref<engine::Label> m_txtCount;
    bool m_bHideCount = false;

    void SetCounter(int iCount);
};

}  // namespace Moonfield
