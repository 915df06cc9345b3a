/*
 * Mirrors one UserDeck on screen: Start registers a handler on five of its observable values, and
 * the handlers update the labels and counters. Money takes a longer way: OnMoney only sets a
 * target, and Update moves the label towards it frame by frame. OnClickDetail passes the deck on
 * to the static onDeckDetail event.
 */
#include "screens/game/topbar/UIUserDeck.h"

#include <limits>
#include <string>

#include "game/defines/Defines.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

using Zendra::EventEx::On;

void UIUserDeck::Start() {
    // A pile assigned by whoever built the seat wins; the lookup serves a seat placed on the
    // pile's own entity.
    if (!m_userDeck) m_userDeck = GetComponent<UserDeck>();
    if (!m_userDeck) return;
    UserDeck* deck = m_userDeck.get();
    deck->money().AddObserver(On<Zendra::ObEncLong&>(this, &UIUserDeck::OnMoney), false);
    deck->score().AddObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnScore), true);
    deck->goCount().AddObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnGo), true);
    deck->shakeTotalCount().AddObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnShake), true);
    deck->shitCount().AddObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnShit), true);
    m_bObserving = true;
    // Set before SetValue, so that the opening amount is already written as money text.
    m_delayMoney.setValueFormatter(&Defines::Text::GetMoneyText);
    m_delayMoney.SetValue(deck->money().Value(), m_txtMoney.get());
}

void UIUserDeck::OnDestroy() {
    // Nothing was registered if Start found no pile, and a pile already gone has nothing to be
    // removed from.
    if (!m_bObserving || !m_userDeck) return;
    UserDeck* deck = m_userDeck.get();
    deck->money().DelObserver(On<Zendra::ObEncLong&>(this, &UIUserDeck::OnMoney));
    deck->score().DelObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnScore));
    deck->goCount().DelObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnGo));
    deck->shakeTotalCount().DelObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnShake));
    deck->shitCount().DelObserver(On<Zendra::ObInt&>(this, &UIUserDeck::OnShit));
}

void UIUserDeck::Update() {
    m_delayMoney.UpdateValue(m_txtMoney.get());
    m_delayMoney.UpdateColor(m_txtMoney.get());
}

void UIUserDeck::OnMoney(Zendra::ObEncLong& value) {
    m_delayMoney.SetDelayValue(value.Value());
}

void UIUserDeck::OnScore(Zendra::ObInt& score) {
    // The shown total is score plus goes, so either event fetches the other half from the pile:
    // score 7 with 2 goes shows 9.
    ApplyTotalScore(score.Value(), m_userDeck ? m_userDeck->goCountValue() : 0);
}

void UIUserDeck::OnGo(Zendra::ObInt& go) {
    if (m_txtGo) m_txtGo->SetCounter(go.Value());
    ApplyTotalScore(m_userDeck ? m_userDeck->scoreValue() : 0, go.Value());
}

void UIUserDeck::ApplyTotalScore(int iScore, int iGoCount) {
    if (!m_txtScore) return;
    // Summed in 64 bits: the shown total never wraps around.
    const long long total = static_cast<long long>(iScore) + iGoCount;
    m_txtScore->setText(std::to_string(total) + Defines::Text::SCORE);
}

void UIUserDeck::OnShake(Zendra::ObInt& count) {
    if (m_txtShake) m_txtShake->SetCounter(count.Value());
}

void UIUserDeck::OnShit(Zendra::ObInt& count) {
    if (m_txtShit) m_txtShit->SetCounter(count.Value());
}

void UIUserDeck::OnClickDetail() {
    if (m_userDeck) onDeckDetail.Call(m_userDeck.get());
}

}  // namespace Moonfield
