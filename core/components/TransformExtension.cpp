#include "core/components/TransformExtension.h"

#include "core/geometry/UtilPhysics.h"
#include "core/geometry/Vector3Extensions.h"
#include "engine/Entity.h"
#include "engine/Time.h"

namespace Zendra {

using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Game time as it was when a tween started, and how far through its duration the tween is now.
class TweenClock {
public:
    explicit TweenClock(float duration) : m_start(engine::Time::timeAsDouble()), m_duration(duration) {}
    double elapsed() const { return engine::Time::timeAsDouble() - m_start; }
    // Compared in double precision, so the landing step is the first one at or past the duration.
    bool isOver() const { return elapsed() >= m_duration; }
    float progress() const { return engine::Mathf::Clamp01(static_cast<float>(elapsed() / m_duration)); }

private:
    double m_start;
    double m_duration;
};

bool SetsAtOnce(float duration) { return !(duration > 0.0f); }

}  // namespace

engine::Routine TransformExtension::CoMoveFor(Ref<Transform> tran, Vector3 posDest, float fDuration) {
    if (!tran) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setPosition(posDest);
        co_return;
    }
    const Vector3 posStart = tran->position();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran && !clock.isOver()) {
        tran->setPosition(Vector3::LerpUnclamped(posStart, posDest, clock.progress()));
        co_yield nullptr;
    }
    if (tran) tran->setPosition(posDest);
}

engine::Routine TransformExtension::CoMoveFor(Ref<Transform> tran, Ref<Transform> tranDest, float fDuration) {
    return CoMoveFor(std::move(tran), std::move(tranDest), fDuration, Vector3::zero());
}

engine::Routine TransformExtension::CoMoveFor(Ref<Transform> tran, Ref<Transform> tranDest, float fDuration,
                                              Vector3 offset) {
    if (!tran || !tranDest) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setPosition(tranDest->position() + offset);
        co_return;
    }
    const Vector3 posStart = tran->position();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    // A destination destroyed on the way ends the move where the last step put it.
    while (tran && tranDest && !clock.isOver()) {
        tran->setPosition(Vector3::LerpUnclamped(posStart, tranDest->position() + offset, clock.progress()));
        co_yield nullptr;
    }
    if (tran && tranDest) tran->setPosition(tranDest->position() + offset);
}

engine::Routine TransformExtension::CoMoveTo(Ref<Transform> tran, Vector3 posDest, float fSpeed) {
    if (!tran) co_return;
    const float fDuration = fSpeed > 0.0f ? Vector3::Distance(tran->position(), posDest) / fSpeed : 0.0f;
    engine::Routine move = CoMoveFor(tran, posDest, fDuration);
    while (move.MoveNext()) co_yield nullptr;
}

engine::Routine TransformExtension::CoJumpFor(Ref<Transform> tran, Vector3 posDest, JumpData jumpData) {
    if (!tran) co_return;
    const float fDuration = jumpData.duration();
    if (SetsAtOnce(fDuration)) {
        tran->setPosition(posDest);
        co_return;
    }
    const Vector3 posStart = tran->position();
    const Vector2 distance(posDest.x - posStart.x, posDest.y - posStart.y);
    float gravity = 0.0f;
    const Vector2 speed = UtilPhysics::GetThrowSpeed(jumpData, distance, gravity);
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran) {
        const bool over = clock.isOver();
        const float t = over ? fDuration : static_cast<float>(clock.elapsed());
        const Vector2 arc = UtilPhysics::GetThrowPosition(t, gravity, speed);
        tran->setPosition(Vector3(posStart.x + arc.x, posStart.y + arc.y, posStart.z));
        if (over) break;
        co_yield nullptr;
    }
}

engine::Routine TransformExtension::CoScaleFor(Ref<Transform> tran, float fScale, float fDuration) {
    return CoScaleFor(std::move(tran), Vector3(fScale, fScale, fScale), fDuration);
}

engine::Routine TransformExtension::CoScaleFor(Ref<Transform> tran, Vector3 destScale, float fDuration) {
    if (!tran) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setLocalScale(destScale);
        co_return;
    }
    const Vector3 scaleStart = tran->localScale();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran && !clock.isOver()) {
        tran->setLocalScale(Vector3::LerpUnclamped(scaleStart, destScale, clock.progress()));
        co_yield nullptr;
    }
    if (tran) tran->setLocalScale(destScale);
}

engine::Routine TransformExtension::CoRotateFor(Ref<Transform> tran, Vector3 destRotation, float fDuration) {
    if (!tran) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setLocalRotation(Quaternion::Euler(destRotation));
        co_return;
    }
    // Only the start is folded: the target's angles say which way round to turn.
    const Vector3 angleStart = Vector3Extensions::MakeMinAngle(tran->localEulerAngles());
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran && !clock.isOver()) {
        tran->setLocalEulerAngles(Vector3::LerpUnclamped(angleStart, destRotation, clock.progress()));
        co_yield nullptr;
    }
    if (tran) tran->setLocalRotation(Quaternion::Euler(destRotation));
}

engine::Routine TransformExtension::CoRotateFor(Ref<Transform> tran, Quaternion destRotation, float fDuration) {
    if (!tran) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setLocalRotation(destRotation);
        co_return;
    }
    const Quaternion rotationStart = tran->localRotation();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran && !clock.isOver()) {
        tran->setLocalRotation(Quaternion::Lerp(rotationStart, destRotation, clock.progress()));
        co_yield nullptr;
    }
    if (tran) tran->setLocalRotation(destRotation);
}

engine::Routine TransformExtension::CoSizingFor(Ref<engine::RectTransform> rectTran, Vector3 destSize,
                                                float fDuration) {
    if (!rectTran) co_return;
    const Vector2 sizeDest(destSize.x, destSize.y);
    if (SetsAtOnce(fDuration)) {
        rectTran->setSizeDelta(sizeDest);
        co_return;
    }
    const Vector2 sizeStart = rectTran->sizeDelta();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (rectTran && !clock.isOver()) {
        rectTran->setSizeDelta(Vector2::LerpUnclamped(sizeStart, sizeDest, clock.progress()));
        co_yield nullptr;
    }
    if (rectTran) rectTran->setSizeDelta(sizeDest);
}

void TransformExtension::SetChildLayer(Transform* tran, int layer) {
    if (!tran) return;
    for (Transform* child : tran->children()) {
        child->entity()->setLayer(layer);
        SetChildLayer(child, layer);
    }
}

}  // namespace Zendra
