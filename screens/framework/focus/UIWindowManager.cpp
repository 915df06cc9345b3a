/*
 * Resolves a window name to its entity, making it on first demand, and lets the static calls
 * search across the live managers. Awake indexes the valid scene entries by name and puts the
 * manager at the front of a shared static list, so lookups find nothing before it has run. A
 * lookup goes from the map to the entry, which loads its template if it must and keeps the
 * instance it makes. OnDestroy undoes this: it releases the entries, empties the map and leaves
 * the list.
 */
#include "screens/framework/focus/UIWindowManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/TemplateAsset.h"
#include "shell/content/AssetManager.h"

namespace Zendra {

bool UIWindowManager::WindowInfo::IsValid() const {
    return !m_szWindowName.empty() &&
           (!m_szResourcePath.empty() || !m_templateResource.empty() || m_objWindowInstance);
}

engine::Entity* UIWindowManager::WindowInfo::GetInstance(bool bCreate, engine::Transform* parent) {
    if (m_objWindowInstance || !bCreate) return m_objWindowInstance.get();
    if (m_templateResource.empty()) {
        if (m_szResourcePath.empty()) {
            Debug::LogErrorFormat(
                "WindowInfo(name = '{0}', resource = null).GetInstance() is failed. resource path is empty.",
                m_szWindowName);
            return nullptr;
        }
        auto* asset = AssetManager::LoadAsset<engine::TemplateAsset>(m_szResourcePath);
        if (!asset) {
            Debug::LogErrorFormat(
                "WindowInfo(name = '{0}', resource = '{1}').GetInstance() is failed. '{1}' is not exist "
                "resource.",
                m_szWindowName, m_szResourcePath);
            return nullptr;
        }
        // The asset only supplies a template name. The flag records that the name was filled in
        // here, so Release clears it and unloads the asset, while a name set in the scene stays.
        m_templateResource = asset->templateName();
        m_bLoadFromAssetManager = true;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    m_objWindowInstance = engine->Instantiate(m_templateResource, parent ? parent->entity() : nullptr);
    return m_objWindowInstance.get();
}

void UIWindowManager::WindowInfo::Release() {
    if (m_bLoadFromAssetManager) {
        m_templateResource.clear();
        AssetManager::Unload(m_szResourcePath);
        m_bLoadFromAssetManager = false;
    }
    m_objWindowInstance = nullptr;
}

engine::Transform* UIWindowManager::PopupRootTransform() {
    for (UIWindowManager* manager : Managers()) {
        engine::Transform* root = manager->m_transRootWindows.get();
        if (root && root->entity() && root->entity()->name() == POPUP_ROOT_TRANSFORM_NAME) return root;
    }
    return nullptr;
}

UIWindowManager::WindowInfo* UIWindowManager::GetWindow(const std::string& szWindowName) {
    auto found = m_dicWindowInfos.find(szWindowName);
    return found == m_dicWindowInfos.end() ? nullptr : found->second;
}

engine::Entity* UIWindowManager::GetWindowInstance(const std::string& szWindowName, bool bCreate) {
    WindowInfo* info = GetWindow(szWindowName);
    return info ? info->GetInstance(bCreate, m_transRootWindows.get()) : nullptr;
}

bool UIWindowManager::CloseWindow(const std::string& szWindowName) {
    // Passing false keeps a close from creating the window; one that was never made counts as not
    // closed.
    engine::Entity* window = GetWindowInstance(szWindowName, false);
    if (!window || !window->activeSelf()) return false;
    window->SetActive(false);
    return true;
}

void UIWindowManager::Close(const std::string& szWindowName) {
    // Stops at the first manager that had the window active, so a window of the same name in
    // another manager stays open.
    for (UIWindowManager* manager : Managers())
        if (manager->CloseWindow(szWindowName)) return;
}

// Copies the live pointers out, so a caller's loop is not upset when opening a window wakes
// another manager and changes the shared list.
std::vector<UIWindowManager*> UIWindowManager::Managers() {
    std::vector<UIWindowManager*> live;
    for (const engine::Ref<UIWindowManager>& manager : s_listManagers)
        if (manager) live.push_back(manager.get());
    return live;
}

void UIWindowManager::Awake() {
    m_dicWindowInfos.clear();
    // The map points into m_arrWindowInfos, so that vector must not be resized after this. With a
    // duplicate name the later entry wins.
    for (WindowInfo& info : m_arrWindowInfos)
        if (info.IsValid()) m_dicWindowInfos[info.Name()] = &info;
    std::erase_if(s_listManagers,
                  [this](const engine::Ref<UIWindowManager>& m) { return !m || m.get() == this; });
    s_listManagers.insert(s_listManagers.begin(), engine::Ref<UIWindowManager>(this));
}

void UIWindowManager::OnDestroy() {
    for (WindowInfo& info : m_arrWindowInfos) info.Release();
    m_dicWindowInfos.clear();
    std::erase_if(s_listManagers,
                  [this](const engine::Ref<UIWindowManager>& m) { return !m || m.get() == this; });
}

}  // namespace Zendra
