#pragma once
// An option button for one bonus-card count: marked while the stored count is its own, and a touch
// stores its count. Several with different counts make a choice among counts.
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"

namespace Moonfield {

class UIButtonJokerCount : public engine::Component {
public:
    // Layout data: the mark and the count this button stands for.
    void setObjOn(engine::Entity* objOn) { m_objOn = objOn; }
    engine::Entity* objOn() const { return m_objOn.get(); }
    void setBonusPeeCount(int iBonusPeeCount) { m_iBonusPeeCount = iBonusPeeCount; }
    int bonusPeeCount() const { return m_iBonusPeeCount; }

    void OnClick();
    void OnBonusPeeCount(int iCount);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Entity> m_objOn;
    int m_iBonusPeeCount = 3;
};

}  // namespace Moonfield
