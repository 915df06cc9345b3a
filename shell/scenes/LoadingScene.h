#pragma once
// The component of the transition scene between two scenes. A scene change is asked for with a target;
// the loading scene is loaded first, then its component returns every pooled instance, opens the next
// memory scope, grows the listed pools and pre-loads the listed assets while counting its progress,
// closes the previous scope (unloading what the change did not use) and loads the target scene. The
// loading scene's own scene and bundle names are settings (data/LoadingScene.json).
#include <map>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Zendra {

class LoadingScene : public engine::Component {
public:
    // The settings file of the loading scene's own scene and bundle, under the data folder:
    // {"sceneName": "...", "bundleName": "..."}.
    static constexpr const char* SETTINGS_FILE = "LoadingScene.json";

    // The target of a scene change.
    class Option {
    public:
        Option(std::string sceneName, std::string sceneBundle, bool autoDestroy, EventEx::On<> onLoaded,
               EventEx::On<> onFailed)
            : m_szSceneName(std::move(sceneName)),
              m_szSceneBundle(std::move(sceneBundle)),
              m_bAutoDestroy(autoDestroy),
              m_onLoaded(std::move(onLoaded)),
              m_onFailed(std::move(onFailed)) {}
        const std::string& sceneName() const { return m_szSceneName; }
        const std::string& sceneBundle() const { return m_szSceneBundle; }
        bool isAutoDestroy() const { return m_bAutoDestroy; }
        const EventEx::On<>& onLoaded() const { return m_onLoaded; }
        const EventEx::On<>& onFailed() const { return m_onFailed; }

    private:
        std::string m_szSceneName;
        std::string m_szSceneBundle;
        bool m_bAutoDestroy = true;
        EventEx::On<> m_onLoaded;
        EventEx::On<> m_onFailed;
    };

    // A pool to grow during the change: Count is the larger of the count since the last reset and the
    // count before it.
    class PrecacheInfo {
    public:
        PrecacheInfo(std::string name, int count) : m_szObjectName(std::move(name)), m_iCount(count) {}
        const std::string& Name() const { return m_szObjectName; }
        int Count() const { return m_iResetCount > m_iCount ? m_iResetCount : m_iCount; }
        int count() const { return m_iCount; }
        void IncreaseCount(int n) { m_iCount += n; }
        void ResetCount() {
            m_iResetCount = Count();
            m_iCount = 0;
        }

    private:
        std::string m_szObjectName;
        int m_iCount = 0;
        int m_iResetCount = 0;
    };

    // The loading scene's own scene and bundle, read from the settings file (empty without one).
    static std::string loadingSceneName();
    static std::string loadingSceneBundleName();

    static const Option* loadingOption() { return s_loadingOption.get(); }
    static LoadingScene* loadingScene() { return s_loadingScene.get(); }
    static bool isPreLoadingCompleted() { return s_isPreLoadingCompleted; }

    // Asks for a change to the scene through the loading scene of the settings.
    static void RequestSceneAsync(const std::string& sceneName, const std::string& bundleName,
                                  bool autoDestroy, EventEx::On<> onLoaded, EventEx::On<> onFailed);
    // Stores the option and loads the loading scene in single mode; a refusal reaches option.onFailed.
    static void RequestSceneAsync(std::shared_ptr<Option> option, const std::string& loadingSceneName,
                                  const std::string& loadingBundleName);
    static void ExitLoadingScene();

    static void AddPrecacheList(const std::string& szName, int iCount);
    static void ResetPrecacheCount();
    static void AddPreloadList(const std::string& szName);
    static void ClearAllList();
    // In insertion order.
    static const std::vector<PrecacheInfo>& precacheList() { return s_lstPrecacheObjects; }
    static const std::vector<std::string>& preloadList() { return s_lstPreloadAssets; }

    static inline int maxPrecachingCount = 0;
    static inline int maxPreloadingCount = 0;
    static inline int currentPrecachingCount = 0;
    static inline int currentPreloadingCount = 0;
    static int maxTotalCount() { return maxPrecachingCount + maxPreloadingCount; }
    static int currentTotalCount() { return currentPrecachingCount + currentPreloadingCount; }
    // 1 when there is nothing to count.
    static float currentLoadingRate();

    // Back to the class-level state of a fresh start (tests start from it).
    static void ResetState();

protected:
    virtual engine::Routine CoPreLoading();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    engine::Routine CoLoadingScene(std::shared_ptr<Option> option);

    static inline std::shared_ptr<Option> s_loadingOption;
    static inline engine::Ref<LoadingScene> s_loadingScene;
    static inline bool s_isPreLoadingCompleted = false;
    static inline std::vector<PrecacheInfo> s_lstPrecacheObjects;
    static inline std::vector<std::string> s_lstPreloadAssets;
};

}  // namespace Zendra
