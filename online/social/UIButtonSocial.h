#pragma once
// The scene button that opens the maker's page on a social service: the service's app link and then its
// web page, both with the page id (the settings' page by default). Without a button it does nothing.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace Zendra {

class UIButtonSocial : public engine::Component {
public:
    enum class TYPE { FACEBOOK = 0, INSTAGRAM = 1 };

    TYPE m_eType = TYPE::FACEBOOK;
    std::string m_szPageID;
    // The entity's own button when none is set.
    engine::Ref<engine::Button> m_button;

    UIButtonSocial();

    // The links of the settings where the id is appended; "" for a type they do not list.
    static std::string APP_URL(TYPE type);
    static std::string WEB_URL(TYPE type);

    void OnClick();
    static void OpenLink(const std::string& appLink, const std::string& webLink);

protected:
    void Start() override;
};

}  // namespace Zendra
