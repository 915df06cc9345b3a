/*
 * Turns a pile's scoring results and hand counters into display text, reading the deck without
 * changing it. The pile-level names are joined first and then reused as the head of the longer
 * description. The penalty text is gathered separately, from the list GetCombiInfos returns.
 */
#include "game/scoring/UserDeckExtensions.h"

#include "core/text/StringExtensions.h"
#include "game/defines/Defines.h"
#include "game/scoring/CombiInfoExtension.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

std::string UserDeckExtensions::GetDeckCombiDescription(const UserDeck* userDeck) {
    if (!userDeck) return {};
    std::string text;
    if (const CombiInfoList* infos = userDeck->GetDeckCombiInfos()) {
        for (const CombiInfoPtr& info : *infos) {
            if (!info) continue;
            // The separator depends on the text built so far, not on the position in the list, so
            // a skipped null entry leaves no stray comma.
            if (!text.empty()) text += Defines::Text::DELIMETER_COMMA;
            text += info->name();
        }
    }
    return text;
}

std::string UserDeckExtensions::GetExtraCombiDescription(const UserDeck* userDeck) {
    if (!userDeck) return {};
    return Zendra::StringExtensions::Attach(
        GetDeckCombiDescription(userDeck),
        Defines::Text::GetExtraCombiDescription(userDeck->goCountValue(), userDeck->shakeCount(),
                                                userDeck->bombCount(), userDeck->shitCountValue()),
        Defines::Text::DELIMETER_COMMA);
}

std::string UserDeckExtensions::GetBakDescription(const UserDeck* userDeck, bool bEnemyStoppable) {
    if (!userDeck) return {};
    std::string text;
    for (const CombiInfoPtr& info : userDeck->GetCombiInfos()) {
        // The list mixes kinds of result, and the cast keeps only the penalty ones. A null entry
        // casts to null too, so it needs no check of its own.
        auto* bak = dynamic_cast<const CombiBakInfo*>(info.get());
        if (!bak) continue;
        if (!text.empty()) text += Defines::Text::DELIMETER_COMMA;
        text += CombiInfoExtension::GetDescription(bak);
    }
    if (bEnemyStoppable && userDeck->goCountValue() > 0)
        text = Zendra::StringExtensions::Attach(text, Defines::Text::GO_BAK_DESCRIPTION,
                                                Defines::Text::DELIMETER_COMMA);
    return text;
}

}  // namespace Moonfield
