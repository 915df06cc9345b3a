#pragma once
// A named popup: a window component made from an engine template on first use and kept in a registry
// under its name, so the same popup is reused, brought to the front and closed by name. Closing only
// hides it and clears its texts. Main thread only.
#include <map>
#include <string>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/framework/focus/UIWindowComponent.h"
#include "screens/framework/popups/UIHandlePopup.h"

namespace Zendra {

class UIPopup : public UIWindowComponent {
public:
    // Scene data.
    std::string m_szPopupName;
    UIHandlePopup m_uiPopup;

    bool isOpened() { return entity()->activeSelf(); }

    // The popup registered under the name, moved under `parent`, made the last sibling and shown; else a
    // new copy of the template under `parent`, registered when it has a T. Null when what was found or
    // made is no T.
    template <class T>
    static T* InitPopup(const std::string& templateName, const std::string& popupName,
                        engine::Transform* parent) {
        if (UIPopup* known = Registered(popupName)) {
            known->transform()->SetParent(parent, false);
            known->transform()->SetAsLastSibling();
            known->entity()->SetActive(true);
            return dynamic_cast<T*>(known);
        }
        engine::Engine* engine = engine::Engine::Current();
        engine::Entity* clone =
            engine ? engine->Instantiate(templateName, parent ? parent->entity() : nullptr) : nullptr;
        T* popup = clone ? clone->GetComponent<T>() : nullptr;
        if (!popup) {
            Debug::LogErrorFormat("UIPopup.InitPopup({0}) - the template '{1}' has no popup component",
                                  popupName, templateName);
            return nullptr;
        }
        popup->m_szPopupName = popupName;
        s_dicPopUp[popupName] = engine::Ref<UIPopup>(popup);
        return popup;
    }
    static bool IsPopupOpened(const std::string& popupName);
    static void ClosePopup(const std::string& popupName);
    // Forgets every popup; none is closed or destroyed.
    static void ClearPopup();

    // Hides the popup, then clears it.
    void ClosePopup();
    virtual void Clear();

protected:
    void OnDestroy() override;

private:
    static UIPopup* Registered(const std::string& popupName);

    static inline std::map<std::string, engine::Ref<UIPopup>> s_dicPopUp;
};

}  // namespace Zendra
