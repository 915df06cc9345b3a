#pragma once
// A tween that a routine started and waits on, one step per frame: the routine goes on while the tween
// runs, and a routine that ends early (stopped, or its owner gone) ends the tween where it is, so a
// stopped motion leaves its value as the last frame set it.
//
//     RoutineTween move(Tween::ScaleTo(entity, {2, 2, 1}, 0.3f));
//     while (move.running()) co_yield nullptr;
#include "engine/Object.h"
#include "engine/ui/Tween.h"

namespace engine {

class RoutineTween {
public:
    explicit RoutineTween(Tween* tween) : m_tween(tween) {}
    ~RoutineTween() {
        if (Tween* tween = m_tween.get(); tween && !tween->isDone()) tween->Cancel();
    }
    RoutineTween(const RoutineTween&) = delete;
    RoutineTween& operator=(const RoutineTween&) = delete;

    // False once the tween landed, was replaced or cancelled, or went with its entity.
    bool running() const {
        const Tween* tween = m_tween.get();
        return tween && !tween->isDone();
    }

private:
    Ref<Tween> m_tween;
};

}  // namespace engine
