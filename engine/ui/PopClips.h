#pragma once
// The clips of a panel that pops in and out on a bool parameter of its animator: turned on, the animator's
// entity grows from a fraction of its size to its full size and fades in; turned off, it shrinks back and
// fades out. The whole subtree fades with the entity's canvas group (added when it has none). Its full
// size is its scale when the clips are bound.
#include <string>

namespace engine {

class Animator;

class PopClips {
public:
    static constexpr const char* CLIP_IN = "PopIn";
    static constexpr const char* CLIP_OUT = "PopOut";
    // The fraction of its full size a popped-out entity shrinks to.
    static constexpr float SMALL_SCALE = 0.8f;

    // Binds both clips of `seconds` each to parameter `id`.
    static void Bind(Animator& animator, int id, float seconds);
};

}  // namespace engine
