#pragma once
// Base of the option buttons that switch one stored on/off house rule: the mark shows while the rule is
// off, a touch switches the rule, and every button bound to the same rule follows the change.
#include "core/storage/PrefsBool.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"

namespace Moonfield {

class UIButtonBoolRule : public engine::Component {
public:
    // Layout data: the mark.
    void setObjOn(engine::Entity* objOn) { m_objOn = objOn; }
    engine::Entity* objOn() const { return m_objOn.get(); }

    // Called by the scene's toggle: the rule becomes the opposite of its stored value.
    void OnClick();

protected:
    virtual Zendra::PrefsBool& rule() const = 0;
    // The mark is shown exactly while the rule is off.
    void SetMark(bool bRule);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Entity> m_objOn;
};

}  // namespace Moonfield
