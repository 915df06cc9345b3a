#pragma once
// The base component of a scene's root object: registers the current scene, creates the follow-up
// templates when it starts, and keeps the two class-level play flags (automatic play and speed-up) with
// their toggle events and load and save hooks.
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Zendra {

class SceneObject : public engine::Component {
public:
    // A key with a flag callback; kept for scenes that pair settings with handlers.
    struct SceneValue {
        std::string m_szKey;
        EventEx::On<bool> m_onBool;
    };

    static inline EventEx::On<bool> onToggleAutoPlay;
    static inline EventEx::On<bool> onToggleSpeedUp;

    static SceneObject* currentScene() { return s_curScene.get(); }
    static bool IsAutoPlay() { return s_bAutoPlay; }
    static bool IsSpeedUp() { return s_bSpeedUp; }
    template <class T>
    static bool IsScene() {
        return dynamic_cast<T*>(s_curScene.get()) != nullptr;
    }

    static void ToggleAutoPlay();
    static void ToggleSpeedUp();
    void SetAutoPlay(bool bAutoPlay);
    void SetSpeedUp(bool bSpeedUp);
    void LoadAutoPlay() { SetAutoPlay(LoadAutoPlaySetting()); }
    void LoadSpeedUp() { SetSpeedUp(LoadSpeedUpSetting()); }

    // Registered engine templates built under this entity when it starts, in order (empty names skipped).
    std::vector<std::string> arrPostSceneTemplates;
    // The scene's background music by resource path, for subclasses.
    std::string pathBgmClip;

    // Back to the class-level state of a fresh start (tests start from it).
    static void ResetState();

protected:
    virtual bool LoadAutoPlaySetting() { return false; }
    virtual void SaveAutoPlaySetting() {}
    virtual bool LoadSpeedUpSetting() { return false; }
    virtual void SaveSpeedUpSetting() {}

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    // Stores a changed flag, logs it, saves it and raises its event; nothing when unchanged.
    void SetFlag(bool& flag, bool value, const char* logFormat, void (SceneObject::*save)(),
                 const EventEx::On<bool>& onToggle);

    static inline engine::Ref<SceneObject> s_curScene;
    static inline bool s_bAutoPlay = false;
    static inline bool s_bSpeedUp = false;
};

}  // namespace Zendra
