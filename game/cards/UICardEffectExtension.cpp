/*
 * Creates an effect instance under a card and hands back the routine that will remove it; nothing
 * is created until the arguments and the template name pass. The caller must step that routine to
 * its end, since the removal happens there.
 */
#include "game/cards/UICardEffectExtension.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "game/cards/Card.h"
#include "game/cards/UICardEffect.h"

namespace Moonfield {

engine::Routine UICardEffectExtension::PlayEffect(const std::string& templateEffect, Card* newCard,
                                                  float fDuration) {
    // Written as a negation so that a NaN duration is turned away too.
    if (templateEffect.empty() || !newCard || !(fDuration > 0.0f)) return {};
    engine::Engine* running = engine::Engine::Current();
    if (!running || !running->HasTemplate(templateEffect)) return {};
    engine::Entity* made = running->Instantiate(templateEffect, newCard->entity());
    if (!made) return {};
    UICardEffect* effect = made->GetComponent<UICardEffect>();
    if (!effect) {
        // Left on the card it would never go away.
        Zendra::Debug::LogErrorFormat(
            "UICardEffectExtension.PlayEffect({0}) - the template has no UICardEffect", templateEffect);
        running->Destroy(made);
        return {};
    }
    return effect->CoPlayEffect(fDuration);
}

}  // namespace Moonfield
