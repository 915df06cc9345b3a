/*
 * Tweens here take one of two paths. Some go through StartTween and then only yield until the
 * engine's tween stops running. The others compute every step themselves from a stored start value
 * and a TweenClock, and test their handles again after each yield because the objects may be
 * destroyed in between. On both paths the start value is read when the routine first runs, not
 * when it is created.
 */
#include "core/components/TransformExtension.h"

#include "core/geometry/UtilPhysics.h"
#include "core/geometry/Vector3Extensions.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/RoutineTween.h"
#include "engine/ui/Tween.h"

namespace Zendra {

using engine::Quaternion;
using engine::Ref;
using engine::RoutineTween;
using engine::Transform;
using engine::Tween;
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
    // Needs a positive duration, which the users of the clock ensure by testing SetsAtOnce first.
    // 0.5 seconds into a duration of 2 gives 0.25.
    float progress() const { return engine::Mathf::Clamp01(static_cast<float>(elapsed() / m_duration)); }

private:
    // Double keeps short steps exact in a long session: near 100000 seconds a float resolves only
    // about 0.008.
    double m_start;
    double m_duration;
};

bool SetsAtOnce(float duration) {
    // The negated comparison also catches NaN, which a test for 0 or less would let through.
    return !(duration > 0.0f);
}

Tween::Value ValueOf(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}

// The engine's tween of a property of the transform's entity, linear from `from` (the value the property
// has as the routine starts) to `to`. Without a positive duration it lands at once and none is returned.
Tween* StartTween(Transform& tran, Tween::Property property, const Tween::Value& to, float duration,
                  const Tween::Value& from) {
    // Even an immediate change goes through Tween::To, so that it replaces a running tween of the
    // same property; a plain setter would leave that tween to overwrite the result.
    Tween* tween = Tween::To(tran.entity(), property, to, SetsAtOnce(duration) ? 0.0f : duration);
    if (!tween) return nullptr;
    if (SetsAtOnce(duration)) {
        tween->Cancel(true);
        return nullptr;
    }
    // The explicit start matters for Euler turns, whose folded angles can differ from the ones the
    // transform reports.
    return tween->setFrom(from);
}

}  // namespace

engine::Routine TransformExtension::CoMoveFor(Ref<Transform> tran, Vector3 posDest, float fDuration) {
    if (!tran) co_return;
    // The holder is a local of the coroutine, so ending the routine early destroys it too, and
    // that is how a stop reaches the engine's tween.
    const RoutineTween move(
        StartTween(*tran, Tween::Property::Position, ValueOf(posDest), fDuration, ValueOf(tran->position())));
    while (move.running()) co_yield nullptr;
}

engine::Routine TransformExtension::CoMoveFor(Ref<Transform> tran, Ref<Transform> tranDest, float fDuration) {
    // Not a coroutine itself: it returns the longer overload's routine directly, so no nested wait
    // is added.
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
        // Blends from the fixed start to wherever the destination is now. From x 0, halfway
        // through, a destination that has moved from 10 to 20 gives x 10.
        tran->setPosition(Vector3::LerpUnclamped(posStart, tranDest->position() + offset, clock.progress()));
        co_yield nullptr;
    }
    // The loop ends without a write once the time is up, so the exact landing happens here. If a
    // handle was lost instead, nothing is written.
    if (tran && tranDest) tran->setPosition(tranDest->position() + offset);
}

engine::Routine TransformExtension::CoMoveTo(Ref<Transform> tran, Vector3 posDest, float fSpeed) {
    if (!tran) co_return;
    // A distance of 10 at speed 4 takes 2.5 seconds. A speed of 0, below 0 or NaN becomes duration
    // 0, which avoids the division and lands at once.
    const float fDuration = fSpeed > 0.0f ? Vector3::Distance(tran->position(), posDest) / fSpeed : 0.0f;
    co_await CoMoveFor(tran, posDest, fDuration);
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
    // GetThrowSpeed supplies the gravity along with the speed; GetThrowPosition needs both from
    // the same call to stay on this arc.
    const Vector2 speed = UtilPhysics::GetThrowSpeed(jumpData, distance, gravity);
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran) {
        const bool over = clock.isOver();
        // The last sample is taken at the duration itself: for a jump of 1 second, a frame at 1.02
        // still uses 1, so the object does not fly past the end of the arc.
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
    const RoutineTween scale(StartTween(*tran, Tween::Property::Scale, ValueOf(destScale), fDuration,
                                        ValueOf(tran->localScale())));
    while (scale.running()) co_yield nullptr;
}

engine::Routine TransformExtension::CoRotateFor(Ref<Transform> tran, Vector3 destRotation, float fDuration) {
    if (!tran) co_return;
    // Only the start is folded: the target's angles say which way round to turn.
    const Vector3 angleStart = Vector3Extensions::MakeMinAngle(tran->localEulerAngles());
    const RoutineTween turn(
        StartTween(*tran, Tween::Property::Rotation, ValueOf(destRotation), fDuration, ValueOf(angleStart)));
    while (turn.running()) co_yield nullptr;
}

engine::Routine TransformExtension::CoRotateFor(Ref<Transform> tran, Quaternion destRotation,
                                                float fDuration) {
    if (!tran) co_return;
    if (SetsAtOnce(fDuration)) {
        tran->setLocalRotation(destRotation);
        co_return;
    }
    const Quaternion rotationStart = tran->localRotation();
    const TweenClock clock(fDuration);
    co_yield nullptr;
    while (tran && !clock.isOver()) {
        // Each step starts from the stored rotation, not the current one; blending from the
        // current one would make the turn uneven and dependent on the frame rate.
        tran->setLocalRotation(Quaternion::Lerp(rotationStart, destRotation, clock.progress()));
        co_yield nullptr;
    }
    if (tran) tran->setLocalRotation(destRotation);
}

engine::Routine TransformExtension::CoSizingFor(Ref<engine::RectTransform> rectTran, Vector3 destSize,
                                                float fDuration) {
    if (!rectTran) co_return;
    const Vector2 sizeStart = rectTran->sizeDelta();
    // A size has only x and y, so the last two slots are 0 at both ends and the z of destSize is
    // ignored.
    const RoutineTween sizing(StartTween(*rectTran, Tween::Property::Size, {destSize.x, destSize.y, 0, 0},
                                         fDuration, {sizeStart.x, sizeStart.y, 0, 0}));
    while (sizing.running()) co_yield nullptr;
}

void TransformExtension::SetChildLayer(Transform* tran, int layer) {
    if (!tran) return;
    for (Transform* child : tran->children()) {
        // The recursive call leaves out the entity it is given, so each child's layer has to be
        // set here first.
        child->entity()->setLayer(layer);
        SetChildLayer(child, layer);
    }
}

}  // namespace Zendra
