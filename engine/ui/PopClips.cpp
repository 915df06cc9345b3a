/*
 * Builds the two clips of a pop effect, each moving scale and alpha together over the same time,
 * and ties them to the two values of one bool parameter. An animator without an entity is left
 * unchanged.
 */
#include "engine/ui/PopClips.h"

#include "engine/Entity.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void PopClips::Bind(Animator& animator, int id, float seconds) {
    Entity* entity = animator.entity();
    if (!entity) return;
    if (!entity->GetComponent<CanvasGroup>()) entity->AddComponent<CanvasGroup>();
    // Read once, here: bind while the entity has its full scale. Binding again at 0.8 would make
    // 0.8 the full size and 0.64 the small one.
    const Vector3 full = entity->transform()->localScale();
    const Vector3 small = full * SMALL_SCALE;
    const Tween::Value fullValue{full.x, full.y, full.z, 0};
    const Tween::Value smallValue{small.x, small.y, small.z, 0};

    animator.AddClip(CLIP_IN, seconds);
    // The target comes first and the start second, so this goes from small to full; the closing
    // clip names only its target.
    animator.AddMotion(CLIP_IN,
                       {{}, Tween::Property::Scale, fullValue, smallValue, 0, seconds, Ease::OutBack});
    animator.AddMotion(
        CLIP_IN,
        {{}, Tween::Property::Alpha, {1, 0, 0, 0}, Tween::Value{0, 0, 0, 0}, 0, seconds, Ease::OutQuad});
    animator.AddClip(CLIP_OUT, seconds);
    animator.AddMotion(CLIP_OUT,
                       {{}, Tween::Property::Scale, smallValue, std::nullopt, 0, seconds, Ease::InQuad});
    animator.AddMotion(CLIP_OUT,
                       {{}, Tween::Property::Alpha, {0, 0, 0, 0}, std::nullopt, 0, seconds, Ease::InQuad});
    animator.BindBool(id, true, CLIP_IN);
    animator.BindBool(id, false, CLIP_OUT);
}

}  // namespace engine
