/*
 * A synchronous load hands its object straight to OnLoadComplete, while an asynchronous one stores
 * a request that Update polls until it is done and then takes the same way. OnLoadComplete swaps
 * the object in, attaches it to the controller, rescales and calls the stored callback last.
 * Changes of the play or actor scale also end in ApplyScale, which derives the transform's scale
 * and both radii from three factors. There is one callback slot for both kinds of request.
 */
#include "actors/model/ActorModel.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "shell/content/AssetManager.h"
#include "shell/content/ObjectPoolManager.h"

namespace Zendra {

void ActorModel::Awake() {
    ActorComponent::Awake();
    if (IActorController* controller = actorController()) controller->setModel(this);
}

// Finished requests are noticed only here, so completion callbacks of asynchronous loads run
// inside this component's update.
void ActorModel::Update() {
    UpdateModelAsync();
    UpdateAssetAsync();
}

void ActorModel::setPlayScale(float scale) {
    // Skipping an equal value also preserves a radius grown by ExpandRadius, which a rescale would
    // overwrite.
    if (scale == m_fPlayScale) return;
    m_fPlayScale = scale;
    ApplyScale();
}

void ActorModel::InitActor(const ActorDataPtr& data) {
    // Only stored here; it reaches the transform with the next ApplyScale, for instance when a
    // model arrives. Null data keeps the old factor.
    if (data) m_fModelScale = data->modelScale();
}

void ActorModel::Clear() {
    // Both calls are needed, as the first ends a pool request and the second an asset request. The
    // second unload finds no object left.
    UnloadModelAndStopLoading();
    DeleteModelAndStopLoading();
    StopBlendScale();
}

void ActorModel::LoadModel(const std::string& szPath) {
    UnloadModelAndStopLoading();
    OnLoadComplete(dynamic_cast<ActorObject*>(ObjectPoolManager::PopInstance(szPath)));
}

void ActorModel::LoadModelAsync(const std::string& szPath, EventEx::On<ActorModel*> onLoadComplete) {
    UnloadModelAndStopLoading();
    // Stored after the unload, because stopping an earlier request empties this slot.
    m_onLoadComplete = std::move(onLoadComplete);
    m_reqModel = ObjectRequest::PopInstanceAsync(szPath);
    if (m_reqModel) return;
    // A request that cannot start counts as an ended load: the flag is set and the callback is
    // dropped without being called.
    m_onLoadComplete = {};
    m_bModelLoadCompleted = true;
    Debug::LogErrorFormat(this,
                          "{0}.LoadModelAsync() is failed. ObjectRequest.PopInstanceAsync({1}) is failed.",
                          ToString(), szPath);
}

void ActorModel::CreateModel(const std::string& szPath) {
    DropAssetRequest();
    UnloadModel();
    OnLoadComplete(AssetManager::CreateInstance<ActorObject>(szPath));
}

void ActorModel::CreateModelAsync(const std::string& szPath, EventEx::On<ActorModel*> onLoadComplete) {
    DropAssetRequest();
    UnloadModel();
    m_onLoadComplete = std::move(onLoadComplete);
    m_reqAsset = AssetManager::LoadAssetAsync<engine::TemplateAsset>(szPath);
    if (m_reqAsset) return;
    m_onLoadComplete = {};
    m_bModelLoadCompleted = true;
    Debug::LogErrorFormat(this,
                          "{0}.CreateModelAsync() is failed. AssetManager.LoadAssetAsync({1}) is failed.",
                          ToString(), szPath);
}

void ActorModel::UpdateModelAsync() {
    if (!m_reqModel || !m_reqModel->isDone()) return;
    auto* obj = dynamic_cast<ActorObject*>(m_reqModel->instance());
    // Released before OnLoadComplete, whose callback may start another load; clearing it
    // afterwards would throw away the new request.
    m_reqModel = nullptr;
    OnLoadComplete(obj);
}

void ActorModel::UpdateAssetAsync() {
    if (!m_reqAsset || !m_reqAsset->isDone()) return;
    engine::TemplateAsset* asset = m_reqAsset->asset();
    m_reqAsset = nullptr;
    if (!asset) {
        Debug::LogErrorFormat(this, "{0}.UpdateAssetAsync() is failed. m_reqAsset.asset is null.",
                              ToString());
        return;
    }
    engine::Entity* created = asset->Instantiate();
    OnLoadComplete(created ? created->GetComponent<ActorObject>() : nullptr);
}

void ActorModel::DropAssetRequest() {
    m_reqAsset = nullptr;
    m_onLoadComplete = {};
}

void ActorModel::OnLoadComplete(ActorObject* obj) {
    m_bModelLoadCompleted = true;
    if (ActorObject* current = m_actorObject.get()) {
        current->ClearActor();
        ObjectPoolManager::PushInstance(current);
    }
    m_actorObject = obj;
    if (!obj) {
        Debug::LogWarning("ActorModel.OnLoadComplete(null) - not exist model.");
        return;
    }
    // Attaching comes before scaling, and m_actorObject is already set, so ApplyScale works with
    // the new object's radius.
    obj->InitActor(actorController());
    ApplyScale();
    if (m_onLoadComplete) {
        // The callback is moved out and the slot emptied before the call, so a callback that
        // starts another load can store its own without losing it.
        const EventEx::On<ActorModel*> completion = std::move(m_onLoadComplete);
        m_onLoadComplete = {};
        completion(this);
    }
}

void ActorModel::UnloadModel() {
    m_bModelLoadCompleted = false;
    if (ActorObject* current = m_actorObject.get()) {
        current->ClearActor();
        // A managed object returns to its pool for reuse; any other is destroyed together with its
        // entity.
        if (current->isManaged()) {
            ObjectPoolManager::PushInstance(current);
        } else if (engine::Engine* engine = engine::Engine::Current()) {
            engine->Destroy(current->entity());
        }
    }
    m_actorObject = nullptr;
}

void ActorModel::UnloadModelAndStopLoading() {
    if (m_reqModel) {
        m_reqModel->Cancel();
        m_reqModel = nullptr;
        m_onLoadComplete = {};
    }
    UnloadModel();
}

void ActorModel::DeleteModelAndStopLoading() {
    if (m_reqAsset) DropAssetRequest();
    UnloadModel();
}

engine::Transform* ActorModel::GetNode(ActorObject::NODE eNode) {
    ActorObject* obj = m_actorObject.get();
    if (obj) {
        switch (eNode) {
            case ActorObject::NODE::HEIGHT:
                return obj->nodeHeight();
            case ActorObject::NODE::CENTER:
                return obj->nodeCenter();
            case ActorObject::NODE::WEAPON_TOP:
                return obj->nodeWeaponTop();
            case ActorObject::NODE::WEAPON_BOTTOM:
                return obj->nodeWeaponBottom();
            case ActorObject::NODE::NONE:
            case ActorObject::NODE::BOTTOM:
                break;
        }
    }
    return transform();
}

void ActorModel::ApplyScale() {
    // With model scale 2, play scale 1.5 and actor scale 1, s is 3. An object radius of 0.5 then
    // gives a world radius of 1.5 and a square of 2.25.
    const float s = m_fModelScale * m_fPlayScale * m_fActorScale;
    transform()->setLocalScale({s, s, s});
    ActorObject* obj = m_actorObject.get();
    const float r = obj ? obj->radius() : 0;
    const bool ownRadius = r > 0;
    if (ownRadius) {
        m_fActorRadius = s * r;
        m_fActorSqrRadius = m_fActorRadius * m_fActorRadius;
    } else {
        m_fActorRadius = DEFAULT_RADIUS;
        m_fActorSqrRadius = DEFAULT_SQR_RADIUS;
    }
    IActorController* controller = actorController();
    // Movement takes the radius before scaling. An object's own radius passes unchanged, but the
    // default is a world size and is divided by s: at s = 2 it becomes 0.15. A scale of 0 or less
    // skips the division.
    if (IActorMovement* movement = controller ? controller->movement() : nullptr)
        movement->setRadius(ownRadius ? r : (s > 0 ? DEFAULT_RADIUS / s : DEFAULT_RADIUS));
}

void ActorModel::SetActorScale(float fScale) {
    m_fActorScale = fScale;
    ApplyScale();
}

void ActorModel::ExpandRadius(float fValue) {
    if (fValue == 0) return;
    m_fActorRadius += fValue;
    m_fActorSqrRadius = m_fActorRadius * m_fActorRadius;
    IActorController* controller = actorController();
    if (IActorMovement* movement = controller ? controller->movement() : nullptr) {
        // The growth is in world units and is converted for the movement: 0.5 at a local scale of
        // 2 adds 0.25.
        const float x = transform()->localScale().x;
        movement->setRadius(movement->radius() + (x > 0 ? fValue / x : fValue));
    }
}

void ActorModel::BlendScale(float fScale, float fDuration, bool bUnscaledTime) {
    // Without this, two blends could run together and both write the play scale.
    StopBlendScale();
    m_coScale = StartCoroutine(CoBlendScale(fScale, fDuration, bUnscaledTime));
}

void ActorModel::StopBlendScale() {
    // The play scale stays at the value the blend had reached.
    if (m_coScale) StopCoroutine(m_coScale);
    m_coScale = {};
}

engine::Routine ActorModel::CoBlendScale(float fScale, float fDuration, bool bUnscaledTime) {
    auto now = [bUnscaledTime] {
        return bUnscaledTime ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
    };
    if (fDuration < 0.05f) {
        setPlayScale(fScale);
        m_coScale = {};
        co_return;
    }
    const double start = now();
    for (;;) {
        co_yield nullptr;
        const float t = engine::Mathf::Clamp01(static_cast<float>((now() - start) / fDuration));
        // Each step starts from the current play scale, not from the first one, which makes the
        // motion fast at first. Going from 1 to 2, a step at t = 0.5 gives 1.5 and the next at t =
        // 0.75 gives 1.875. The last step sets the exact target.
        setPlayScale(t >= 1 ? fScale : engine::Mathf::Lerp(m_fPlayScale, fScale, t));
        if (t >= 1) break;
    }
    m_coScale = {};
}

}  // namespace Zendra
