#pragma once
// Holds its entity's animation back for a random delay when it starts, so that copies of one animation
// do not all play in step.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Animator.h"

namespace Zendra {

class RandomAniPlayer : public engine::Component {
public:
    float m_delayMin = 0.0f;
    float m_delayMax = 0.0f;
    // Wait in real time rather than game time.
    bool m_unscaledTime = false;

protected:
    void Start() override;

private:
    engine::Routine CoPlay(float delay);

    engine::Ref<engine::Animator> m_animator;
};

}  // namespace Zendra
