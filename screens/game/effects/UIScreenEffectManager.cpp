/*
 * Plays a shared static queue of effects one after another and answers the caller's continuation
 * when the queue runs dry. Start subscribes to the board's events and hands Reserve to the effects
 * below this entity, so that they queue themselves. A play request stores the continuation and
 * starts a coroutine that calls PlayNext, waits while that effect plays, and repeats. A drained
 * queue, an inactive component, a disable and a destroy all end in Finish, which answers a stored
 * continuation at most once.
 */
#include "screens/game/effects/UIScreenEffectManager.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"
#include "game/board/PlayBoard.h"

namespace Moonfield {

namespace {

// Walks depth first, a parent's effects before its children's. `at` must not be null; Effects
// checks the entity first.
void Collect(engine::Entity* at, std::vector<UIScreenEffect*>& into) {
    for (UIScreenEffect* effect : at->GetComponents<UIScreenEffect>()) into.push_back(effect);
    for (engine::Entity* child : at->children()) Collect(child, into);
}

// A continuation is run only while every object it calls still exists.
bool Callable(const Zendra::EventEx::On<>& callback) {
    // One destroyed target rejects the whole callback, even if its other handlers still have
    // theirs.
    if (callback.isEmpty()) return false;
    for (const auto& handler : *callback.handlers())
        if (handler.isTargetDestroyed()) return false;
    return true;
}

}  // namespace

void UIScreenEffectManager::Reserve(UIScreenEffect* newEffect) {
    if (!newEffect) return;
    // Checked before the append, so the new effect does not meet itself in the queue.
    newEffect->CheckConflictReserved(s_queueEffects);
    s_queueEffects.emplace_back(newEffect);
}

void UIScreenEffectManager::Cancel(UIScreenEffect* newEffect) {
    auto found =
        std::find_if(s_queueEffects.begin(), s_queueEffects.end(),
                     [newEffect](const engine::Ref<UIScreenEffect>& e) { return e.get() == newEffect; });
    // Only the first match is removed. An effect that is already playing has left the queue, so
    // cancelling does not stop it.
    if (found != s_queueEffects.end()) s_queueEffects.erase(found);
}

void UIScreenEffectManager::ClearEffectQueue() {
    if (s_fxPlaying) s_fxPlaying->StopEffect();
    s_fxPlaying = nullptr;
    s_queueEffects.clear();
}

bool UIScreenEffectManager::PlayNext() {
    if (isQueuePlaying()) s_fxPlaying->StopEffect();
    s_fxPlaying = nullptr;
    while (!s_queueEffects.empty()) {
        engine::Ref<UIScreenEffect> next = s_queueEffects.front();
        s_queueEffects.pop_front();
        if (!next) continue;
        // Set before PlayEffect, so that playing() already names this effect for code run from
        // inside that call.
        s_fxPlaying = next;
        next->PlayEffect();
        return true;
    }
    return false;
}

bool UIScreenEffectManager::isQueuePlaying() {
    return s_fxPlaying && s_fxPlaying->isPlaying();
}

std::vector<UIScreenEffect*> UIScreenEffectManager::Effects() const {
    std::vector<UIScreenEffect*> effects;
    if (entity()) Collect(entity(), effects);
    return effects;
}

void UIScreenEffectManager::Start() {
    PlayBoard::onStartPlay.Add({this, &UIScreenEffectManager::OnStartPlay});
    PlayBoard::onCleanBoard.Add({this, &UIScreenEffectManager::OnCleanBoard});
    PlayBoard::onPlayScreenEffects.Add({this, &UIScreenEffectManager::OnPlayScreenEffects});
    m_bSubscribed = true;
    for (UIScreenEffect* effect : Effects()) InitEffect(effect);
}

void UIScreenEffectManager::OnDisable() {
    // Its routine has stopped: the board waiting for it goes on.
    Finish();
}

void UIScreenEffectManager::OnDestroy() {
    if (m_bSubscribed) {
        PlayBoard::onStartPlay.Delete({this, &UIScreenEffectManager::OnStartPlay});
        PlayBoard::onCleanBoard.Delete({this, &UIScreenEffectManager::OnCleanBoard});
        PlayBoard::onPlayScreenEffects.Delete({this, &UIScreenEffectManager::OnPlayScreenEffects});
        for (UIScreenEffect* effect : Effects()) ClearEffect(effect);
    }
    // Done even without a subscription: the queue is static and would outlive this object.
    ClearEffectQueue();
    // A board still waiting for this play goes on rather than waiting for ever.
    Finish();
}

void UIScreenEffectManager::InitEffect(UIScreenEffect* effect) {
    if (effect) effect->Initialize(Zendra::EventEx::On<UIScreenEffect*>(&UIScreenEffectManager::Reserve));
}

void UIScreenEffectManager::ClearEffect(UIScreenEffect* effect) {
    if (effect) effect->Clear();
}

void UIScreenEffectManager::OnCleanBoard() {
    if (m_effectCleanBoard) Reserve(m_effectCleanBoard.get());
}

void UIScreenEffectManager::Finish() {
    // Emptied before the call, because the continuation may request another play at once and the
    // one it stores must not be wiped afterwards.
    Zendra::EventEx::On<> onFinished = std::move(m_onFinished);
    m_onFinished = nullptr;
    if (Callable(onFinished)) onFinished();
}

void UIScreenEffectManager::OnPlayScreenEffects(Zendra::EventEx::On<> onFinished) {
    // One play at a time: an earlier one still running is answered first.
    Finish();
    m_onFinished = std::move(onFinished);
    if (!isActiveAndEnabled()) {
        Zendra::Debug::LogWarning("UIScreenEffectManager: not active, the screen effects are skipped");
        ClearEffectQueue();
        Finish();
        return;
    }
    StartCoroutine(CoPlayScreenEffects(m_onFinished));
}

engine::Routine UIScreenEffectManager::CoPlayScreenEffects(Zendra::EventEx::On<> onFinished) {
    (void)onFinished;
    // The handle is a parameter, not a capture: a coroutine copies its parameters into its frame,
    // while captures would die with this temporary lambda.
    return [](engine::Ref<UIScreenEffectManager> self) -> engine::Routine {
        while (self && PlayNext()) {
            while (self && isQueuePlaying()) co_yield nullptr;
        }
        if (self) self->Finish();
    }(this);
}

}  // namespace Moonfield
