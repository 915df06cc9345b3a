/*
 * Runs the frame of the game screen by turning outside events into widget changes. UIInGame
 * subscribes in Start and passes each new value to UIHndInGame, which alone touches the widgets
 * and skips those that are not set. Level and money are followed only once the player's data has
 * loaded. The event sources are shared and outlive this component, so OnDestroy has to take back
 * each subscription.
 */
#include "screens/game/shell/UIInGame.h"

#include "core/log/DebugEmpty.h"
#include "engine/Application.h"
#include "engine/device/DisplaySettings.h"
#include "game/defines/CommonUI.h"
#include "game/defines/Defines.h"
#include "game/play/GostopServiceManager.h"
#include "game/play/PlayManager.h"
#include "online/crosspromo/CrossPromotion.h"
#include "screens/framework/focus/UIEventManager.h"
#include "shell/services/ServiceManager.h"

namespace Moonfield {

namespace {

using Zendra::EventEx::On;

// The platform's "never sleep" time-out.
constexpr int NEVER_SLEEP = -1;

void SetActive(const engine::Ref<engine::Entity>& entity, bool bActive) {
    if (engine::Entity* e = entity.get()) e->SetActive(bActive);
}

}  // namespace

// Hiding may run twice for one game, first from the touch on Play and then from the board's
// status; showing logs the title step each time.
void UIHndInGame::ShowPlayMenu(bool bShow) {
    SetActive(m_objPlayMenu, bShow);
    if (bShow)
        Zendra::ServiceManager::Funnel::LogStep(GostopServiceManager::FUNNEL::TITLE_SCREEN);
    else
        HideGrac();
}

void UIHndInGame::HideGrac() {
    // Deactivates nothing itself: it only enables the animator, if one is set.
    if (engine::Animator* animator = m_aniGRAC.get()) animator->setEnabled(true);
}

void UIHndInGame::SetLevel(int iLevel) {
    if (engine::Label* text = m_txtLevel.get()) text->setText(std::to_string(iLevel));
}

void UIHndInGame::SetMoney(std::int64_t iMoney) {
    if (engine::Label* text = m_txtMoney.get()) text->setText(Defines::Text::GetMoneyText(iMoney));
}

void UIHndInGame::ShowServices(bool bShow) {
    for (const engine::Ref<engine::Entity>& entity : m_objServices) SetActive(entity, bShow);
    // The scene must set the title animator; a scene that did not is told so, and play goes on.
    if (engine::Animator* animator = m_aniTitle.get())
        animator->setEnabled(bShow);
    else
        Zendra::Debug::LogError("UIInGame - the title animator is not set");
}

// Picks the axis the canvas scales by, so that the whole reference area stays visible. With a
// reference of 720 by 1280 (0.5625), a 1200 by 1600 screen (0.75) is wider and matches the height,
// 1; a 1080 by 2400 screen (0.45) matches the width, 0. Equal shapes take 0, where both axes give
// the same scale.
void UIHndInGame::MatchCanvasScaler(engine::Vector2 newResolution) {
    engine::CanvasScaler* scaler = m_canvasScaler.get();
    // The height is a divisor below, so a resolution of zero height leaves the scaler as it was.
    if (!scaler || newResolution.y <= 0) return;
    const engine::Vector2 reference = scaler->referenceResolution();
    const bool bWider = reference.y > 0 && newResolution.x / newResolution.y > reference.x / reference.y;
    scaler->setMatchWidthOrHeight(bWider ? 1.0f : 0.0f);
}

void UIHndInGame::Start() {
    for (const engine::Ref<engine::Entity>& entity : m_objShowOnStart) SetActive(entity, true);
}

void UIInGame::Start() {
    m_uiHandle.Start();
    // The mode is static and keeps its value from an earlier scene, so each start sets it back to
    // the board.
    currentMode.setValue(MODE::BOARD);
    engine::DisplaySettings::setSleepTimeout(NEVER_SLEEP);
    Zendra::UIEventManager::onInputEscape.Add(On<>(this, &UIInGame::OnEscape));
    Zendra::UIEventManager::onScreenResolution.AddObserver(
        On<engine::Vector2>(this, &UIInGame::OnScreenResolution), true);
    PlayBoard::currentStatus.AddObserver(On<PlayBoard::STATUS>(this, &UIInGame::OnPlayBoardStatus), true);
    Zendra::ServiceManager::isInitialized.AddObserver(On<bool>(this, &UIInGame::OnInitializedServices), true);
    // The data may have loaded before this screen started; waiting for the event alone would then
    // leave level and money empty.
    if (PlayManager::isDataLoaded)
        OnLoadComplete();
    else
        PlayManager::onLoadComplete.Add(On<>(this, &UIInGame::OnLoadComplete));
    PlayManager::onConfigLoaded.Add(On<>(this, &UIInGame::OnConfigLoaded));
    Zendra::CrossPromotion::onOpenedCrossPromotion.Add(On<>(this, &UIInGame::HideGrac));
}

void UIInGame::OnDestroy() {
    Zendra::UIEventManager::onInputEscape.Delete(On<>(this, &UIInGame::OnEscape));
    Zendra::UIEventManager::onScreenResolution.DelObserver(
        On<engine::Vector2>(this, &UIInGame::OnScreenResolution));
    PlayBoard::currentStatus.DelObserver(On<PlayBoard::STATUS>(this, &UIInGame::OnPlayBoardStatus));
    Zendra::ServiceManager::isInitialized.DelObserver(On<bool>(this, &UIInGame::OnInitializedServices));
    PlayManager::onLoadComplete.Delete(On<>(this, &UIInGame::OnLoadComplete));
    PlayManager::onConfigLoaded.Delete(On<>(this, &UIInGame::OnConfigLoaded));
    Zendra::CrossPromotion::onOpenedCrossPromotion.Delete(On<>(this, &UIInGame::HideGrac));
    // These two observers exist only if OnLoadComplete ran, which the flag records.
    if (m_bObservingPlayer) {
        PlayManager::userLevel().DelObserver(On<Zendra::ObEncInt&>(this, &UIInGame::OnLevel));
        PlayManager::playerMoney().DelObserver(On<Zendra::ObEncLong&>(this, &UIInGame::OnMoney));
    }
}

// Hides the menu as soon as the game is accepted, without waiting for the board's status to
// change.
void UIInGame::OnClickPlay() {
    // A refusal (the player's data is still loading) shows the play manager's notice; the menu stays.
    if (PlayManager::ReqReadyGame()) m_uiHandle.ShowPlayMenu(false);
}

void UIInGame::OnPlayBoardStatus(PlayBoard::STATUS newStatus) {
    // NONE is the one status that shows the menu; every other status hides it.
    m_uiHandle.ShowPlayMenu(newStatus == PlayBoard::STATUS::NONE);
}

void UIInGame::OnEscape() {
    // In the second view the key only leads back to the board; it takes another press there to get
    // the quit question.
    if (currentMode.value() == MODE::LAND) {
        currentMode.setValue(MODE::BOARD);
        return;
    }
    CommonUI::ShowYesNo(Defines::Text::APPLICATION_QUIT_TITLE, Defines::Text::APPLICATION_QUIT_MESSAGE,
                        On<>([] { engine::Application::Quit(); }), On<>());
}

void UIInGame::OnScreenResolution(engine::Vector2 newResolution) {
    m_uiHandle.MatchCanvasScaler(newResolution);
}

void UIInGame::OnInitializedServices(bool bSuccess) {
    // Failure is passed on too: it hides the service entities and stops the title animator.
    m_uiHandle.ShowServices(bSuccess);
}

void UIInGame::OnLoadComplete() {
    m_bObservingPlayer = true;
    PlayManager::userLevel().AddObserver(On<Zendra::ObEncInt&>(this, &UIInGame::OnLevel), true);
    PlayManager::playerMoney().AddObserver(On<Zendra::ObEncLong&>(this, &UIInGame::OnMoney), true);
}

void UIInGame::OnLevel(Zendra::ObEncInt& level) {
    m_uiHandle.SetLevel(level.Value());
}

void UIInGame::OnMoney(Zendra::ObEncLong& money) {
    m_uiHandle.SetMoney(money.Value());
}

}  // namespace Moonfield
