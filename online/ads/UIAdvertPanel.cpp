/*
 * Shows an advert as a full-screen panel with a countdown and reports whether it was watched to
 * the end. Place builds the entities with the panel hidden, Awake installs the component as the
 * service's presenter, and Present opens the panel. Update counts the time down. Expiry, the close
 * button, a newer Present and destruction all end in Finish, which acts only while m_done holds a
 * callback and empties it, so a request is answered once.
 */
#include "online/ads/UIAdvertPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace Zendra::Ads {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

// The panel in canvas units: a portrait screen, the texts centred, the close button at the top right.
namespace Layout {
constexpr Vector2 SCREEN{720, 1280};
constexpr Color BACK{0.08f, 0.08f, 0.12f, 1};
constexpr Vector2 TITLE{600, 120};
constexpr float TITLE_Y = 120;
constexpr int TITLE_FONT = 72;
constexpr Vector2 COUNTDOWN{600, 80};
constexpr float COUNTDOWN_Y = -40;
constexpr int COUNTDOWN_FONT = 40;
constexpr Color TEXT{1, 1, 1, 1};
constexpr Vector2 CLOSE{160, 72};
// Measured from the centre: the right edge is at 260 + 80 = 340 of 360 and the top edge at 580 +
// 36 = 616 of 640, so the button stays just inside the screen.
constexpr Vector2 CLOSE_AT{260, 580};
constexpr Color CLOSE_BACK{0.35f, 0.35f, 0.4f, 1};
constexpr int CLOSE_FONT = 30;
}  // namespace Layout

// The cast is unchecked, so pass only entities made by RectTransform::CreateEntity.
engine::RectTransform* RectOf(Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

Entity* Centred(const char* name, Entity* parent, Vector2 size, Vector2 at) {
    Entity* made = engine::RectTransform::CreateEntity(name, parent);
    RectOf(made)->setSizeDelta(size);
    RectOf(made)->setAnchoredPosition(at);
    return made;
}

engine::Label* Text(const char* name, Entity* parent, Vector2 size, Vector2 at, int font) {
    auto* label = Centred(name, parent, size, at)->AddComponent<engine::Label>();
    label->setFontSize(font);
    label->setColor(Layout::TEXT);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    // The caption is as large as the close button it covers, so it must not catch the clicks meant
    // for the button.
    label->setRaycastTarget(false);
    return label;
}

}  // namespace

UIAdvertPanel* UIAdvertPanel::Place() {
    Entity* root = engine::RectTransform::CreateEntity("AdvertPanel");
    RectOf(root)->setSizeDelta(Layout::SCREEN);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(SORT_ORDER);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Layout::SCREEN);
    scaler->setMatchWidthOrHeight(0);

    // The panel itself takes every pointer event, so nothing beneath it is touched while it shows.
    Entity* panel = engine::RectTransform::CreateEntity("Panel", root);
    RectOf(panel)->setAnchorMin({0, 0});
    RectOf(panel)->setAnchorMax({1, 1});
    RectOf(panel)->setSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->setColor(Layout::BACK);
    Text("Title", panel, Layout::TITLE, {0, Layout::TITLE_Y}, Layout::TITLE_FONT)->setText(TITLE_TEXT);
    engine::Label* countdown =
        Text("Countdown", panel, Layout::COUNTDOWN, {0, Layout::COUNTDOWN_Y}, Layout::COUNTDOWN_FONT);
    Entity* close = Centred("ButtonClose", panel, Layout::CLOSE, Layout::CLOSE_AT);
    close->AddComponent<engine::Image>()->setColor(Layout::CLOSE_BACK);
    auto* button = close->AddComponent<engine::Button>();
    Text("Caption", close, Layout::CLOSE, {0, 0}, Layout::CLOSE_FONT)->setText(CLOSE_TEXT);

    // Sits on the root, not on the panel, so hiding the panel does not deactivate the presenter's
    // own entity.
    auto* presenter = root->AddComponent<UIAdvertPanel>();
    presenter->m_objPanel = panel;
    presenter->m_txtCountdown = countdown;
    presenter->m_btnClose = button;
    button->onClick().AddListener(engine::SceneAction<>::Member(presenter, &UIAdvertPanel::OnClickClose));
    panel->SetActive(false);
    if (engine::Engine* current = engine::Engine::Current()) current->DontDestroyOnLoad(root);
    return presenter;
}

void UIAdvertPanel::Awake() {
    services::AdvertPresenter::Install(this);
}

void UIAdvertPanel::OnDestroy() {
    // Uninstalls only itself; a presenter installed later stays in place.
    if (services::AdvertPresenter::Installed() == this) services::AdvertPresenter::Install(nullptr);
    // An advert still showing is closed, so that the service reports its close.
    Finish(false);
}

void UIAdvertPanel::Present(int seconds, std::function<void(bool watched)> done) {
    // Only one advert shows at a time: one still showing is closed first.
    Finish(false);
    m_done = std::move(done);
    // Zero or negative seconds become 0: the panel opens showing 0 and the next Update finishes it
    // as watched.
    m_fLeft = seconds > 0 ? seconds : 0;
    // No countdown gives -1, so the first text is written even if it equals the last one of the
    // previous advert.
    m_iShownSeconds = -1;
    if (engine::Entity* panel = m_objPanel.get()) panel->SetActive(true);
    ShowCountdown();
}

int UIAdvertPanel::secondsLeft() const {
    // Rounded up, so 4.2 seconds left reads 5 and the display stays at 1 until the time is over.
    return isShowing() ? static_cast<int>(std::ceil(m_fLeft)) : 0;
}

void UIAdvertPanel::OnClickClose() {
    Finish(false);
}

void UIAdvertPanel::Update() {
    if (!isShowing()) return;
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    m_fLeft -= engine::Time::unscaledDeltaTime();
    if (m_fLeft <= 0) {
        Finish(true);
        return;
    }
    ShowCountdown();
}

void UIAdvertPanel::ShowCountdown() {
    const int seconds = secondsLeft();
    if (seconds == m_iShownSeconds) return;
    m_iShownSeconds = seconds;
    if (engine::Label* label = m_txtCountdown.get())
        label->setText(std::to_string(seconds) + COUNTDOWN_SUFFIX);
}

void UIAdvertPanel::Finish(bool watched) {
    if (!m_done) return;
    // The callback is taken out and the panel hidden before the call, so that a callback may call
    // Present again: its new request is neither cleared nor hidden on return.
    std::function<void(bool)> done = std::exchange(m_done, nullptr);
    m_fLeft = 0;
    if (engine::Entity* panel = m_objPanel.get()) panel->SetActive(false);
    done(watched);
}

}  // namespace Zendra::Ads
