#pragma once
// Shows an actor's model object inside the interface: loaded from its pool, put under a model root on a
// named render layer, scaled for the screen's shape, turned about its vertical axis while the player
// drags on it, and reporting a click with the character's id (of type TKey).
#include <memory>
#include <string>

#include "actors/controller/IActorData.h"
#include "actors/model/ActorObject.h"
#include "core/events/EventEx.h"
#include "core/log/DebugEmpty.h"
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Input.h"
#include "shell/content/ObjectPoolManager.h"
#include "shell/content/ObjectRequest.h"

namespace Zendra {

template <class TKey>
class UICharacterModel : public engine::Component {
public:
    // Editor data.
    engine::Ref<engine::Transform> m_tranModelRoot;
    std::string m_layer;
    float modelScale = 1;
    engine::Vector3 modelRotation;
    float rotationSpeed = 0.4f;

    bool isLoaded() const { return static_cast<bool>(m_actorObject); }
    bool isLoading() const { return m_reqModel != nullptr; }
    ActorObject* actorObject() const { return m_actorObject.get(); }
    const TKey& charID() const { return m_charID; }

    // `iLevel` has no effect.
    void InitCharacter(TKey charID, const ActorDataPtr& charData, int iLevel, bool bIdleAnimation,
                       EventEx::On<TKey> funcClick) {
        m_charID = std::move(charID);
        m_onClick = std::move(funcClick);
        InitActor(charData, bIdleAnimation);
    }
    // `bIdleAnimation` has no effect.
    void InitActor(const ActorDataPtr& charData, bool bIdleAnimation) {
        if (!charData) {
            ClearModel();
            return;
        }
        SetModel(charData->modelPath(), charData->modelScale(), -1);
    }
    // `iIdleAnimation` has no effect.
    void SetModel(const std::string& szModelPath, float fScale, int iIdleAnimation) {
        m_fApplyScale = modelScale * fScale * GetScaleByAspectRatio();
        LoadModel(szModelPath);
    }
    // (height / width) / 0.5625: 1 on a 16:9 landscape screen, smaller on wider ones; 1 without a width.
    static float GetScaleByAspectRatio() {
        const int width = engine::DisplaySettings::screenWidth();
        if (width <= 0) return 1;
        const double height = engine::DisplaySettings::screenHeight();
        return static_cast<float>(height / width / 0.5625);
    }
    void LoadModel(const std::string& szPath) {
        ClearModel();
        m_reqModel = ObjectRequest::PopInstanceAsync(szPath);
    }
    void ClearModel() {
        if (m_reqModel) {
            m_reqModel->Cancel();
            m_reqModel = nullptr;
        }
        if (ActorObject* shown = m_actorObject.get()) ObjectPoolManager::PushInstance(shown);
        m_actorObject = nullptr;
    }
    void ShowModel(bool bShow) {
        if (engine::Transform* root = m_tranModelRoot.get()) root->entity()->SetActive(bShow);
    }

    // Bound to the viewer's input events by the scene.
    void OnClick() {
        Debug::LogFormat("OnClick(). UID = {0}", m_charID);
        if (m_onClick) m_onClick(m_charID);
    }
    void OnPointerDown() {
        m_bIsPressed = true;
        m_vecStartPoint = PointerPosition();
    }
    void OnPointerUp() {
        m_bIsPressed = false;
        m_vecStartPoint = engine::Vector3::zero();
    }

protected:
    void Awake() override {
        if (!m_tranModelRoot) m_tranModelRoot = transform();
    }
    void Start() override { ShowModel(true); }
    void Update() override { UpdateModel(); }
    void LateUpdate() override { UpdateDrag(); }
    void OnDestroy() override { ClearModel(); }

private:
    static engine::Vector3 PointerPosition() {
        const engine::Vector2 pointer = engine::Input::mousePosition();
        return {pointer.x, pointer.y, 0};
    }

    void UpdateModel() {
        if (!m_reqModel || !m_reqModel->isDone()) return;
        if (ActorObject* shown = m_actorObject.get()) ObjectPoolManager::PushInstance(shown);
        m_actorObject = dynamic_cast<ActorObject*>(m_reqModel->instance());
        m_reqModel = nullptr;
        ActorObject* obj = m_actorObject.get();
        if (!obj) {
            Debug::LogError("UICharacterModel.UpdateModel() is failed. model is not exist.");
            return;
        }
        if (const int layer = engine::Layers::NameToLayer(m_layer); layer >= 0) obj->SetLayer(layer);
        engine::Transform* root = m_tranModelRoot.get();
        obj->transform()->SetParent(root, false);
        obj->transform()->setLocalPosition(engine::Vector3::zero());
        if (root) {
            root->setLocalEulerAngles(modelRotation);
            root->setLocalScale({m_fApplyScale, m_fApplyScale, m_fApplyScale});
        }
    }

    void UpdateDrag() {
        engine::Transform* root = m_tranModelRoot.get();
        if (!m_bIsPressed || !root || m_vecStartPoint == engine::Vector3::zero()) return;
        const engine::Vector3 pointer = PointerPosition();
        const float d = m_vecStartPoint.x - pointer.x;
        if (d != 0) {
            // A drag to the left turns the model one way, to the right the other.
            const float y = root->localEulerAngles().y + d * rotationSpeed;
            root->setLocalEulerAngles({modelRotation.x, y, modelRotation.z});
        }
        m_vecStartPoint = pointer;
    }

    TKey m_charID{};
    engine::Ref<ActorObject> m_actorObject;
    std::shared_ptr<ObjectRequest> m_reqModel;
    float m_fApplyScale = 1;
    EventEx::On<TKey> m_onClick;
    engine::Vector3 m_vecStartPoint;
    bool m_bIsPressed = false;
};

}  // namespace Zendra
