#pragma once
// The board's small buttons: auto play on and off, the capture chances on the hand's cards (hidden while
// auto play is on) and one button per play speed. Each shows its "on" look from the value it follows.
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "game/board/PlaySpeed.h"

namespace Moonfield {

class UIButtonAuto : public engine::Component {
public:
    engine::Ref<engine::Entity> m_objActive;

    void OnClickAuto();
    void OnChangedAuto(Zendra::ObBool& value);

protected:
    void Start() override;
    void OnDestroy() override;
};

class UIButtonCombiProp : public engine::Component {
public:
    engine::Ref<engine::Entity> m_objActive;

    void OnClickShowCombi();
    void OnChangedShowCombi(Zendra::ObBool& value);
    void OnChangedAuto(Zendra::ObBool& value);

protected:
    void Start() override;
    void OnDestroy() override;
};

class UIButtonPlaySpeed : public engine::Component {
public:
    SPEED m_eSpeed = SPEED::SPEED_FAST;
    engine::Ref<engine::Entity> m_objOn;

    void OnClick();
    void OnPlaySpeed(SPEED newSpeed);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Moonfield
