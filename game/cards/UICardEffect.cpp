#include "game/cards/UICardEffect.h"

#include "core/routines/SequenceHost.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Object.h"

namespace Moonfield {

engine::Routine UICardEffect::CoPlayEffect(float fDuration) {
    // The effect may be gone with its card before the wait ends.
    engine::Ref<engine::Entity> self = entity();
    co_await Zendra::SequenceHost::CoWaitForSeconds(fDuration);
    engine::Engine* running = engine::Engine::Current();
    if (self && running) running->Destroy(self.get());
}

}  // namespace Moonfield
