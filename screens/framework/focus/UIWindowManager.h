#pragma once
// A registry of named windows made on demand under a root transform, from an engine template or from a
// template asset of the asset registry; the managers are listed, the most recently woken first, and the
// one whose root is named "Root_Popup" tells the top-level layer where popups go. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "core/log/TypeNames.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/framework/focus/UIFocusWindow.h"

namespace Zendra {

class UIWindowManager : public engine::Component {
public:
    static constexpr const char* POPUP_ROOT_TRANSFORM_NAME = "Root_Popup";

    class WindowInfo {
    public:
        std::string m_szWindowName;
        // The template asset's name in the asset registry.
        std::string m_szResourcePath;
        // The engine template's name; when empty the asset above names it.
        std::string m_templateResource;
        engine::Ref<engine::Entity> m_objWindowInstance;
        bool m_bLoadFromAssetManager = false;

        const std::string& Name() const { return m_szWindowName; }
        bool IsValid() const;
        // The created window, made under `parent` first when `bCreate` allows; null when it cannot be.
        engine::Entity* GetInstance(bool bCreate, engine::Transform* parent);
        // Gives back a template taken from the registry and forgets the instance (not destroyed).
        void Release();
    };

    // Scene data, set before the manager wakes.
    engine::Ref<engine::Transform> m_transRootWindows;
    std::vector<WindowInfo> m_arrWindowInfos;

    static engine::Transform* PopupRootTransform();

    WindowInfo* GetWindow(const std::string& szWindowName);
    engine::Entity* GetWindowInstance(const std::string& szWindowName, bool bCreate);

    // Made when needed, then opened (through its focus window when it has one); its component T, or null.
    template <class T>
    T* OpenWindow(const std::string& szWindowName) {
        engine::Entity* window = GetWindowInstance(szWindowName, true);
        if (!window) return nullptr;
        if (auto* focus = window->GetComponent<UIFocusWindow>()) {
            focus->OpenWindow();
        } else {
            window->transform()->SetAsLastSibling();
            window->SetActive(true);
        }
        return window->GetComponent<T>();
    }
    bool CloseWindow(const std::string& szWindowName);

    template <class T>
    static T* Open(const std::string& szWindowName) {
        for (UIWindowManager* manager : Managers())
            if (T* opened = manager->OpenWindow<T>(szWindowName)) return opened;
        Debug::LogErrorFormat("UIWindowManager.Open<{1}>({0}) is failed. '{0}' is not exist window.",
                              szWindowName, FullTypeName<T>());
        return nullptr;
    }
    template <class T>
    static T* Find(const std::string& szWindowName) {
        for (UIWindowManager* manager : Managers())
            if (engine::Entity* window = manager->GetWindowInstance(szWindowName, false))
                return window->GetComponent<T>();
        Debug::LogErrorFormat("UIWindowManager.Find<{1}>({0}) is failed. '{0}' is not exist window.",
                              szWindowName, FullTypeName<T>());
        return nullptr;
    }
    static void Close(const std::string& szWindowName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<UIWindowManager*> Managers();

    std::map<std::string, WindowInfo*> m_dicWindowInfos;
    static inline std::vector<engine::Ref<UIWindowManager>> s_listManagers;
};

}  // namespace Zendra
