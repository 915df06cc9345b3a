#pragma once
// An on-screen stick: a press or drag inside the touch area becomes a direction of length at most 1, and
// the stick image moves with it; releasing centres both.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace Zendra {

class VirtualPad : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    engine::Vector3 input() const { return m_vecInput; }
    void SetInput(engine::Vector2 posInput);

    void OnPointerDown(engine::PointerEventData& data) override { FollowPointer(data); }
    void OnDrag(engine::PointerEventData& data) override { FollowPointer(data); }
    void OnPointerUp(engine::PointerEventData&) override { SetInput({0, 0}); }

    engine::Ref<engine::RectTransform> m_tranTouchArea;
    engine::Ref<engine::RectTransform> m_tranStick;

protected:
    void Start() override;

private:
    void FollowPointer(const engine::PointerEventData& data);

    engine::Vector2 m_vecTouchAreaSize;
    engine::Vector3 m_vecInput;
};

}  // namespace Zendra
