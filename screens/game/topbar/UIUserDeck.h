#pragma once
// One seat's display: its money counting to each new amount, its total score, its go, shake and ppeok
// counters, and a button that opens the seat's pile in detail.
#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/framework/text/DelayValue.h"
#include "screens/game/topbar/UITextCounter.h"

namespace Moonfield {

class UserDeck;

class UIUserDeck : public engine::Component {
public:
    // A seat's pile is asked to be shown in detail.
    static inline Zendra::EventEx::Type<UserDeck*> onDeckDetail;

    engine::Ref<engine::Label> m_txtMoney;
    engine::Ref<engine::Label> m_txtScore;
    engine::Ref<UITextCounter> m_txtGo;
    engine::Ref<UITextCounter> m_txtShake;
    engine::Ref<UITextCounter> m_txtShit;
    Zendra::DelayValue m_delayMoney;
    engine::Ref<UserDeck> m_userDeck;

    void OnMoney(Zendra::ObEncLong& value);
    void OnScore(Zendra::ObInt& score);
    void ApplyTotalScore(int iScore, int iGoCount);
    void OnGo(Zendra::ObInt& go);
    void OnShake(Zendra::ObInt& count);
    void OnShit(Zendra::ObInt& count);
    void OnClickDetail();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_bObserving = false;
};

}  // namespace Moonfield
