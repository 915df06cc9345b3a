/*
 * Start switches the animator off, draws one delay and leaves CoPlay to switch it back on.
 */
#include "core/components/RandomAniPlayer.h"

#include "engine/math/Random.h"

namespace Zendra {

void RandomAniPlayer::Start() {
    m_animator = GetComponent<engine::Animator>();
    if (m_animator) m_animator->setEnabled(false);
    StartCoroutine(CoPlay(engine::Random::Range(m_delayMin, m_delayMax)));
}

engine::Routine RandomAniPlayer::CoPlay(float delay) {
    // Read once as the routine begins, so changing the flag during the wait has no effect.
    if (m_unscaledTime)
        co_yield engine::WaitForSecondsRealtime{delay};
    else
        co_yield engine::WaitForSeconds{delay};
    // The animation player may have gone in the meantime.
    if (m_animator) m_animator->setEnabled(true);
}

}  // namespace Zendra
