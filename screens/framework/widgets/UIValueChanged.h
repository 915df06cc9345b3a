#pragma once
// A floating rise marker: "+" and the amount in the rise colour for a while of game time, after which the
// marker's whole object destroys itself. A marker given nothing in its first frame goes at once.
#include <limits>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"

namespace Zendra {

class UIValueChanged : public engine::Component {
public:
    // Shows a rise for `iDiff` above 0 and nothing otherwise; either way the life time starts now.
    void SetDiffValue(int iDiff);

    engine::Ref<engine::Entity> m_objDiff;
    engine::Ref<engine::Label> m_txtDiff;
    engine::Color m_colIncrease{0, 1, 0, 1};
    float m_fLifeDuration = 2;
    float m_fDeadTime = 0;

protected:
    void Update() override;
};

}  // namespace Zendra
