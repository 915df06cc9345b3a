#pragma once
// The named-asset registry: loads content by a managed name without knowing where it lives. At start it
// reads an index from the bundle "zendra_assetinfo" that maps names to a bundle and a path inside it;
// once the index is read, a name it lacks is taken as a built-in resource at the same path without its
// extension. Each name has one managed asset (ManagedAsset.h), a memory-scope object. Main thread only.
#include <memory>
#include <string>

#include "core/behaviours/AppSingleton.h"
#include "engine/Entity.h"
#include "engine/Routine.h"
#include "shell/content/AssetType.h"

namespace Zendra {

template <class T>
class AssetRequest;

class AssetManager : public AppSingleton<AssetManager> {
public:
    enum class STATUS {
        NONE = 0,
        INITIALIZE_STARTED = 1,
        DOWNLOAD_ASSET_INFO = 2,
        LOAD_ASSET_INFO = 3,
        INITIALIZED = 4,
        ERROR = 5
    };

    // One entry of the index.
    struct AssetInfo {
        std::string bundleName;
        std::string assetPath;
        std::string managedName;
    };
    static constexpr const char* BUNDLE_NAME = "zendra_assetinfo";
    static constexpr const char* FILE_NAME = "AssetInfo.txt";

    class ManagedAsset;
    class ManagedAssetFromBundle;
    class ManagedAssetFromResource;

    static void InitManager();
    static void ClearManager();
    // Only from status NONE: starts reading the index.
    void Initialize();
    void Clear();

    // The loaded object as a T; none (logged) for an unknown name, none for an empty name.
    template <class T>
    static T* LoadAsset(const std::string& name) {
        return dynamic_cast<T*>(LoadAsset(name, AssetType::Of<T>()));
    }
    static engine::Object* LoadAsset(const std::string& name, const AssetType& type);
    template <class T>
    static std::shared_ptr<AssetRequest<T>> LoadAssetAsync(const std::string& name) {
        return AssetRequest<T>::Create(name);
    }
    // A new copy of the named template asset under `parent`; none when it is no template.
    static engine::Entity* CreateInstance(const std::string& name, engine::Entity* parent = nullptr);
    template <class T>
    static T* CreateInstance(const std::string& name) {
        engine::Entity* instance = CreateInstance(name);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    static void Unload(const std::string& name);
    // Back to the start without an instance (tests): status NONE, no error, no entry or request.
    static void ResetState();

    static STATUS currentStatus() { return m_currentStatus; }
    static const char* StatusName(STATUS status);
    static const std::string& error() { return m_error; }
    static bool isInitialized() { return m_currentStatus == STATUS::INITIALIZED; }
    static bool isError() { return m_currentStatus == STATUS::ERROR; }
    static float downloadingAssetInfoProgress() { return s_downloadingAssetInfoProgress; }

protected:
    void Start() override { Initialize(); }
    void Update() override;
    void OnQuit() override { Clear(); }

private:
    engine::Routine CoInitialize();

    static inline STATUS m_currentStatus = STATUS::NONE;
    static inline std::string m_error;
    static inline float s_downloadingAssetInfoProgress = 0.0f;
};

}  // namespace Zendra

// The typed requests, so that LoadAssetAsync<T> is usable with this header alone.
#include "shell/content/AssetRequest.h"
