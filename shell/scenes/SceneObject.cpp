/*
 * Tracks one current scene and routes the static toggles to it. Both setters go through SetFlag,
 * which handles change, log, save hook and event in one place. The flags are static and outlive
 * the scene object; only ResetState clears them without saving.
 */
#include "shell/scenes/SceneObject.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"

namespace Zendra {

void SceneObject::ToggleAutoPlay() {
    // With no current scene the toggle does nothing, since saving needs an instance.
    if (SceneObject* scene = s_curScene.get()) scene->SetAutoPlay(!s_bAutoPlay);
}

void SceneObject::ToggleSpeedUp() {
    if (SceneObject* scene = s_curScene.get()) scene->SetSpeedUp(!s_bSpeedUp);
}

void SceneObject::SetFlag(bool& flag, bool value, const char* logFormat, void (SceneObject::*save)(),
                          const EventEx::On<bool>& onToggle) {
    if (flag == value) return;
    // Stored first, so the save hook and the listeners already read the new value.
    flag = value;
    Debug::LogFormat(logFormat, value);
    (this->*save)();
    onToggle(value);
}

void SceneObject::SetAutoPlay(bool bAutoPlay) {
    SetFlag(s_bAutoPlay, bAutoPlay, "SceneObject.SetAutoPlay('{0}')", &SceneObject::SaveAutoPlaySetting,
            onToggleAutoPlay);
}

void SceneObject::SetSpeedUp(bool bSpeedUp) {
    SetFlag(s_bSpeedUp, bSpeedUp, "SceneObject.SetSpeedUp('{0}')", &SceneObject::SaveSpeedUpSetting,
            onToggleSpeedUp);
}

void SceneObject::Awake() {
    // The first scene object keeps the registration; a later one does not replace it while it
    // lives.
    if (!s_curScene) s_curScene = this;
}

void SceneObject::OnDestroy() {
    if (s_curScene.get() == this) s_curScene = nullptr;
}

void SceneObject::Start() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    for (const std::string& name : arrPostSceneTemplates)
        if (!name.empty()) engine->Instantiate(name, entity());
}

void SceneObject::ResetState() {
    s_curScene = nullptr;
    s_bAutoPlay = false;
    s_bSpeedUp = false;
    onToggleAutoPlay = nullptr;
    onToggleSpeedUp = nullptr;
}

}  // namespace Zendra
