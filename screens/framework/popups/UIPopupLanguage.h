#pragma once
// The language popup, opened from the options popup; its choices are scene data. It hides itself
// silently when it starts.
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

class UIPopupLanguage : public UIPopupGlobal<UIPopupLanguage> {
protected:
    void Start() override { CloseSilently(); }
};

}  // namespace Zendra
