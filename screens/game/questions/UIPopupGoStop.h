#pragma once
// The go or stop question after a scoring turn of the player: the number of the go a go would make, the
// money a stop would bring (as the settlement computes it, before the opponent's money limits it), the two
// see-through offers, and the info frame that hides while the revealed top card is looked at.
#include <cstdint>

#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/game/popups/UIPopupBase.h"

namespace Moonfield {

class UserDeck;

class UIPopupGoStop : public UIPopupBase {
public:
    // Scene data; each optional.
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtMoney;
    engine::Ref<engine::Label> m_txtGoCount;
    engine::Ref<engine::Entity> m_objSeeThroughEnemyCards;
    engine::Ref<engine::Entity> m_objSeeThroughDeckCard;
    engine::Ref<engine::Entity> m_objInfoFrame;
    engine::Ref<engine::Entity> m_objShowButton;

    // What a stop now would pay the mover of `deckChoice`, in 64 bits, saturating.
    static std::int64_t StopMoney(const UserDeck* deckChoice, const UserDeck* deckOther);

    void OnChoiceGoStop(UserDeck* deckChoice, UserDeck* deckOther, const Zendra::EventEx::On<>& onSelectGo,
                        const Zendra::EventEx::On<>& onSelectStop);
    // Each answer closes, runs its continuation, then counts it in the record; a second answer to the
    // same question is dropped.
    void OnClickGo();
    void OnClickStop();
    void OnClickShowInfo(bool bShow) { ShowInfo(bShow); }
    void ShowInfo(bool bShow);
    void OnSeeThroughEnemyCards(bool bSeeThrough);
    void OnSeeThroughDeckCard(bool bSeeThrough);
    void OnAdWatchSeeThrough();
    void OnAdWatchSeeThroughDeck();
    void OnAdWatchUnavailable();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Zendra::EventEx::Type<> m_onClickGo;
    Zendra::EventEx::Type<> m_onClickStop;
    bool m_bAnswered = true;
    bool m_bStarted = false;
};

}  // namespace Moonfield
