/*
 * Each enable sets a fresh deadline on the game clock, which Update then waits to see passed.
 */
#include "core/components/DestroyTimer.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"

namespace Zendra {

void DestroyTimer::OnEnable() { m_fDestroyTime = engine::Time::time() + m_fTime; }

void DestroyTimer::Update() {
    if (!(m_fDestroyTime < engine::Time::time())) return;
    // Out of reach, so later updates stay idle until the next enable.
    m_fDestroyTime = std::numeric_limits<float>::max();
    if (m_bDisable)
        entity()->SetActive(false);
    else if (engine::Engine* engine = engine::Engine::Current())
        engine->Destroy(entity());
}

}  // namespace Zendra
