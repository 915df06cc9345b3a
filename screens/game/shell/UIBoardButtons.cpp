/*
 * Keeps the look of the board's buttons in step with shared game values. A click changes only the
 * value; the handler subscribed to that value then updates the lit child, so a change made
 * elsewhere shows as well. Start subscribes and OnDestroy removes the same bindings.
 */
#include "screens/game/shell/UIBoardButtons.h"

#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/cards/UICardGuide.h"

namespace Moonfield {

namespace {

using Zendra::EventEx::On;

void SetActive(const engine::Ref<engine::Entity>& entity, bool bActive) {
    if (engine::Entity* e = entity.get()) e->SetActive(bActive);
}

}  // namespace

void UIButtonAuto::Start() {
    PlayBoard::s_bAutoPlay.AddObserver(On<Zendra::ObBool&>(this, &UIButtonAuto::OnChangedAuto), true);
}

void UIButtonAuto::OnDestroy() {
    // The binding is built anew, so its target and method must match those given in Start for the
    // observer to be found.
    PlayBoard::s_bAutoPlay.DelObserver(On<Zendra::ObBool&>(this, &UIButtonAuto::OnChangedAuto));
}

void UIButtonAuto::OnClickAuto() {
    PlayBoard::SetAutoPlay(!PlayBoard::s_bAutoPlay.Value());
}

void UIButtonAuto::OnChangedAuto(Zendra::ObBool& value) {
    SetActive(m_objActive, value.Value());
}

void UIButtonCombiProp::Start() {
    UICardGuide::showProbability().AddObserver(
        On<Zendra::ObBool&>(this, &UIButtonCombiProp::OnChangedShowCombi), true);
    PlayBoard::s_bAutoPlay.AddObserver(On<Zendra::ObBool&>(this, &UIButtonCombiProp::OnChangedAuto), true);
}

void UIButtonCombiProp::OnDestroy() {
    UICardGuide::showProbability().DelObserver(
        On<Zendra::ObBool&>(this, &UIButtonCombiProp::OnChangedShowCombi));
    PlayBoard::s_bAutoPlay.DelObserver(On<Zendra::ObBool&>(this, &UIButtonCombiProp::OnChangedAuto));
}

void UIButtonCombiProp::OnClickShowCombi() {
    UICardGuide::SetShowProbability(!UICardGuide::isShowProbability());
}

void UIButtonCombiProp::OnChangedShowCombi(Zendra::ObBool& value) {
    SetActive(m_objActive, value.Value());
}

void UIButtonCombiProp::OnChangedAuto(Zendra::ObBool& value) {
    // The button hides its own entity: its observers stay, so it shows again once auto play is off.
    entity()->SetActive(!value.Value());
    // Runs when auto play goes on and when it goes off, so the chances do not come back by
    // themselves once auto play ends.
    UICardGuide::SetShowProbability(false);
}

void UIButtonPlaySpeed::Start() {
    // Applies the current speed by hand, since the subscription below reports only later changes.
    OnPlaySpeed(PlaySpeedControl::playSpeedIndex());
    PlaySpeedControl::onPlaySpeedIndex.Add(On<SPEED>(this, &UIButtonPlaySpeed::OnPlaySpeed));
}

void UIButtonPlaySpeed::OnDestroy() {
    PlaySpeedControl::onPlaySpeedIndex.Delete(On<SPEED>(this, &UIButtonPlaySpeed::OnPlaySpeed));
}

void UIButtonPlaySpeed::OnClick() {
    PlaySpeedControl::setPlaySpeedIndex(m_eSpeed);
}

void UIButtonPlaySpeed::OnPlaySpeed(SPEED newSpeed) {
    // Every speed button hears each change, so choosing x3 lights that button and darkens the
    // other two.
    SetActive(m_objOn, newSpeed == m_eSpeed);
}

}  // namespace Moonfield
