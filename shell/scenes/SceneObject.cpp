#include "shell/scenes/SceneObject.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"

namespace Zendra {

void SceneObject::ToggleAutoPlay() {
    if (SceneObject* scene = s_curScene.get()) scene->SetAutoPlay(!s_bAutoPlay);
}

void SceneObject::ToggleSpeedUp() {
    if (SceneObject* scene = s_curScene.get()) scene->SetSpeedUp(!s_bSpeedUp);
}

void SceneObject::SetAutoPlay(bool bAutoPlay) {
    if (s_bAutoPlay == bAutoPlay) return;
    s_bAutoPlay = bAutoPlay;
    Debug::LogFormat("SceneObject.SetAutoPlay('{0}')", bAutoPlay);
    SaveAutoPlaySetting();
    onToggleAutoPlay(bAutoPlay);
}

void SceneObject::SetSpeedUp(bool bSpeedUp) {
    if (s_bSpeedUp == bSpeedUp) return;
    s_bSpeedUp = bSpeedUp;
    Debug::LogFormat("SceneObject.SetSpeedUp('{0}')", bSpeedUp);
    SaveSpeedUpSetting();
    onToggleSpeedUp(bSpeedUp);
}

void SceneObject::Awake() {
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
