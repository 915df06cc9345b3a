#pragma once
// The tweens: routines that carry a transform's position, scale or rotation, or a rectangle's size, from
// its value when they start to a target over a duration of game time, linearly, and end exactly on the
// target. Each does nothing until it is stepped (one step per frame under a SequenceHost); the object
// first moves one step after the start. A tween whose transform, or followed destination, is gone ends at
// once and touches nothing; a duration of 0 or less (or not a number) sets the target in the first step.
// The moves to a fixed place, the scalings, the Euler turns and the sizings are the engine's tweens on the
// moved entity, which the routine waits on (stopping the routine stops the motion where it is): they
// replace a running engine tween of the same property of that entity, and they advance while that entity
// is active. The following moves, the jumps and the quaternion turns have no engine tween to stand on.
#include "core/geometry/JumpData.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class TransformExtension {
public:
    // World position to `posDest`.
    static engine::Routine CoMoveFor(engine::Ref<engine::Transform> tran, engine::Vector3 posDest,
                                     float fDuration);
    // World position to the destination's position (plus `offset`), read at every step, so it follows a
    // moving destination and lands where the destination is at the last step.
    static engine::Routine CoMoveFor(engine::Ref<engine::Transform> tran,
                                     engine::Ref<engine::Transform> tranDest, float fDuration);
    static engine::Routine CoMoveFor(engine::Ref<engine::Transform> tran,
                                     engine::Ref<engine::Transform> tranDest, float fDuration,
                                     engine::Vector3 offset);
    // World position to `posDest` at `fSpeed` units per second; no positive speed jumps at once.
    static engine::Routine CoMoveTo(engine::Ref<engine::Transform> tran, engine::Vector3 posDest,
                                    float fSpeed);
    // World position along a thrown arc in the x-y plane that reaches the x and y of `posDest` after the
    // jump's duration; z stays as it was, and the end is the arc's own last point (no snap).
    static engine::Routine CoJumpFor(engine::Ref<engine::Transform> tran, engine::Vector3 posDest,
                                     JumpData jumpData);
    // Local scale to (fScale, fScale, fScale), or to `destScale`.
    static engine::Routine CoScaleFor(engine::Ref<engine::Transform> tran, float fScale, float fDuration);
    static engine::Routine CoScaleFor(engine::Ref<engine::Transform> tran, engine::Vector3 destScale,
                                      float fDuration);
    // Local rotation through Euler angles in degrees, from the current angles folded into -180..180 to the
    // target angles as given, so 350 to 180 turns through 190 degrees.
    static engine::Routine CoRotateFor(engine::Ref<engine::Transform> tran, engine::Vector3 destRotation,
                                       float fDuration);
    // Local rotation through normalised linear interpolation of the quaternions.
    static engine::Routine CoRotateFor(engine::Ref<engine::Transform> tran, engine::Quaternion destRotation,
                                       float fDuration);
    // The rectangle's size (its size delta) to the x and y of `destSize`.
    static engine::Routine CoSizingFor(engine::Ref<engine::RectTransform> rectTran, engine::Vector3 destSize,
                                       float fDuration);

    // Sets the layer of every entity below `tran`, depth first; the transform's own entity keeps its layer.
    static void SetChildLayer(engine::Transform* tran, int layer);
};

}  // namespace Zendra
