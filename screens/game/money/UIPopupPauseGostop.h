#pragma once
// The framework's pause popup in the game: a resume time-out opens it only while a hand is being played.
#include "screens/framework/popups/UIPopupPause.h"

namespace Moonfield {

class UIPopupPauseGostop : public Zendra::UIPopupPause {
public:
    void OnTimeOut() override;
};

}  // namespace Moonfield
