#pragma once
// A named popup's button with its caption (a text id through the localisation): its click listeners are
// added one per request and removed all at once.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Zendra {

struct UIHandleButton {
    engine::Ref<engine::Label> m_txtButton;
    engine::Ref<engine::Button> m_btnOK;

    // Shows the caption and adds the callback to the listeners already there.
    void InitUIHandle(const std::string& szButton, engine::SceneAction<> callback);
    void ClearUIHandle();
};

}  // namespace Zendra
