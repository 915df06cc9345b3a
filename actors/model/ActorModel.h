#pragma once
// The actor's model component: it loads the model object from a pool or makes it from a template,
// places it under the controller, scales the actor (model, play and actor scale) and keeps the actor's
// world radius, which it passes on to the movement component in the actor's local units.
#include <memory>
#include <string>

#include "actors/controller/ActorComponent.h"
#include "actors/model/ActorObject.h"
#include "core/events/EventEx.h"
#include "engine/RoutineScheduler.h"
#include "engine/content/TemplateAsset.h"
#include "shell/content/AssetRequest.h"
#include "shell/content/ObjectRequest.h"

namespace Zendra {

class ActorModel : public ActorComponent {
public:
    static constexpr float DEFAULT_RADIUS = 0.3f;
    static constexpr float DEFAULT_SQR_RADIUS = 0.09f;

    ActorObject* actorObject() const { return m_actorObject.get(); }
    // A load has ended (also one that found no object); false again at every unload.
    bool isModelLoaded() const { return m_bModelLoadCompleted; }
    float actorRadius() const { return m_fActorRadius; }
    float actorSqrRadius() const { return m_fActorSqrRadius; }
    float playScale() const { return m_fPlayScale; }
    // A different value is stored and rescales the actor; an equal one does nothing.
    void setPlayScale(float scale);

    void InitActor(const ActorDataPtr& data) override;
    void Clear() override;

    // From the pool named `szPath`.
    void LoadModel(const std::string& szPath);
    void LoadModelAsync(const std::string& szPath, EventEx::On<ActorModel*> onLoadComplete);
    // A new instance of the template named `szPath`.
    void CreateModel(const std::string& szPath);
    void CreateModelAsync(const std::string& szPath, EventEx::On<ActorModel*> onLoadComplete);
    void UnloadModel();
    void UnloadModelAndStopLoading();
    void DeleteModelAndStopLoading();

    // The model's node; the actor's root for NONE, BOTTOM and without a model object.
    engine::Transform* GetNode(ActorObject::NODE eNode);

    void SetActorScale(float fScale);
    // Grows the radii until the next rescale.
    void ExpandRadius(float fValue);
    // Moves the play scale to `fScale` over `fDuration` seconds, easing out; at once below 0.05 s.
    void BlendScale(float fScale, float fDuration, bool bUnscaledTime);
    void StopBlendScale();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnLoadComplete(ActorObject* obj);
    void UpdateModelAsync();
    void UpdateAssetAsync();
    void DropAssetRequest();
    void ApplyScale();
    engine::Routine CoBlendScale(float fScale, float fDuration, bool bUnscaledTime);

    engine::Ref<ActorObject> m_actorObject;
    bool m_bModelLoadCompleted = false;
    std::shared_ptr<ObjectRequest> m_reqModel;
    EventEx::On<ActorModel*> m_onLoadComplete;
    std::shared_ptr<AssetRequest<engine::TemplateAsset>> m_reqAsset;
    engine::RoutineHandle m_coScale;
    float m_fActorScale = 1;
    float m_fPlayScale = 1;
    float m_fModelScale = 1;
    float m_fActorRadius = DEFAULT_RADIUS;
    float m_fActorSqrRadius = DEFAULT_SQR_RADIUS;
};

}  // namespace Zendra
