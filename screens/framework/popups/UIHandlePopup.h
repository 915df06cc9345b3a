#pragma once
// The title and message texts of a named popup; each shows a text id through the localisation and
// either may be absent.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Zendra {

struct UIHandlePopup {
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtMessage;

    void InitUIHandle(const std::string& szTitle, const std::string& szMessage);
    void ClearUIHandle();
};

}  // namespace Zendra
