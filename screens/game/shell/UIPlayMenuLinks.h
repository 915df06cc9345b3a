#pragma once
// The play menu's row of online screens: the mail box, the coupon box, the record, the boards, the share
// and the framework's options. A touch opens its screen through that screen's request; the options
// popup's coupon and record buttons lead, once it closed, to the same coupon box and record.
#include "engine/Component.h"

namespace Moonfield {

class UIPlayMenuLinks : public engine::Component {
public:
    // Scene bindings.
    void OnClickMail();
    void OnClickCoupon();
    void OnClickRecord();
    void OnClickOptions();

protected:
    // The options popup is placed with the scene's online services, after the game's screens.
    void Start() override;
};

}  // namespace Moonfield
