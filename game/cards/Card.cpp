/*
 * Carries a card from its build through play to its next deal. Changes of side, kind, hint and
 * see-through are stored in fields and then pushed to the animator, the back image or the marker,
 * if there is one. Moving, scaling and turning each run on their own sequence host: a request with
 * no duration is set on the transform directly, and a longer one replaces whatever routine that
 * host was running. A card that is let go is offered to the pile that built it, which resets it
 * through Reuse; without such a pile it is destroyed. Touches pass through the board, which admits
 * or refuses them before the card acts.
 */
#include "game/cards/Card.h"

#include "core/components/TransformExtension.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Tween.h"
#include "game/board/PlayBoard.h"
#include "game/cards/CardDeck.h"
#include "game/cards/UICardGuide.h"
#include "game/play/PlayManager.h"
#include "game/sound/SoundManager.h"

namespace Moonfield {

using Zendra::EventEx::On;

// The kind is stored twice because SetType changes only m_eType; templateID and Reuse rely on the
// untouched copy to find and restore the original kind.
void Card::SetCardData(int iNumber, TYPE eType, int iPeeScore) {
    m_iNumber = iNumber;
    m_eType = eType;
    m_eTemplateType = eType;
    m_iPeeScore = iPeeScore;
}

bool Card::IsTypeSelectable(const ICard* card) {
    return card != nullptr && card->number() == TYPE_SELECTABLE_NUMBER && card->type() == TYPE::MUNG;
}

// The answer comes from the current kind, so a card that SetType has already turned into something
// other than MUNG answers false. The flag stays set until SetType or Reuse clears it.
bool Card::CheckGroup() {
    m_bTypeSelecting = IsTypeSelectable(this);
    return m_bTypeSelecting;
}

void Card::SetType(TYPE newType) {
    m_bTypeSelecting = false;
    m_eType = newType;
}

void Card::Awake() {
    m_rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    m_animator = GetComponent<engine::Animator>();
}

// The starting state is pushed out directly, because the setters return early when the new value
// equals the field and would skip these defaults.
void Card::Start() {
    ShowGuide(false);
    ApplyOpen();
    ApplyGuideState();
    m_bSeeThrough.SetUpdater(On<>(this, &Card::ApplySeeThrough), true);
}

void Card::OnDestroy() {
    m_bSeeThrough.DelUpdater();
}

void Card::SetHome(CardDeck* home) {
    m_home = home;
}

CardDeck* Card::home() const {
    return m_home.get();
}

// When TakeBack answers true the pile has already reset the card and keeps it, so it must not be
// destroyed as well. A card with no home, such as a bomb placeholder, goes straight on to
// destruction.
void Card::Discard(bool bAtOnce) {
    if (CardDeck* home = m_home.get(); home && home->TakeBack(this)) return;
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    if (bAtOnce)
        running->DestroyImmediate(entity());
    else
        running->Destroy(entity());
}

void Card::Reuse() {
    for (engine::Ref<Zendra::SequenceHost>* host : {&m_coMove, &m_coScale, &m_coRotate})
        if (*host) (*host)->StopCo(false);
    // Renewing makes older handles to this card read as empty, so a holder that kept one cannot
    // act on the card in its next deal.
    if (engine::Engine* running = engine::Engine::Current()) running->Renew(this);
    m_eType = m_eTemplateType;
    m_bTypeSelecting = false;
    m_eGuideState = GUIDE_STATE::NONE;
    // Forgetting the last odds lets the first odds of the next deal reach the marker even when the
    // numbers happen to be the same.
    m_combiProp.reset();
    m_onClickCard.DeleteAll();
    // The updater was bound to the old identity.
    m_bSeeThrough.SetUpdater(On<>(this, &Card::ApplySeeThrough), false);
    m_bSeeThrough.setValue(false);
    // The tint is also applied by hand, so the back is opaque again whether or not the value
    // changed just now.
    ApplySeeThrough();
    if (m_isOpened) {
        // The field is set here rather than through setIsOpened, which would start the flip with
        // its motions.
        m_isOpened = false;
        // A reused card lies face down and flat at once: the hide flip's clip starts, but without its
        // motions, which would only be landed below. Starting, they would have ended where they were the
        // card's turn and the back's widening still running.
        if (m_animator && m_animator->GetBool(Defines::Animation::Hash::isOpen)) {
            EndTweens(engine::Tween::Property::Rotation);
            if (m_imgBack && m_imgBack->entity())
                EndTweens(m_imgBack->entity(), engine::Tween::Property::Scale);
        }
        PlayFlip(false);
    }
    // This runs for a card that was already face down too, since its hide flip may still have been
    // under way.
    LandFlip();
    // FinishOpen switches the back off, so a card that was dealt face up needs it switched on
    // again to lie face down.
    if (m_imgBack && m_imgBack->entity()) m_imgBack->entity()->SetActive(true);
    transform()->setLocalRotation(engine::Quaternion::identity());
    SetEnemyShake(false);
    ShowGuide(false);
    ApplyGuideState();
}

// Asking for the side already shown does nothing, so a flip under way is not restarted.
void Card::setIsOpened(bool bOpened) {
    if (m_isOpened == bOpened) return;
    m_isOpened = bOpened;
    ApplyOpen();
}

void Card::ApplyOpen() {
    PlayFlip(true);
}

void Card::PlayFlip(bool bMotions) {
    if (!m_animator) return;
    // FinishOpen switches the animator off and isAnimating reads that switch, so the card counts
    // as animating from this line on.
    m_animator->setEnabled(true);
    // A flip speed of 0 or less is replaced by 1, because 0 is the value used below to start a
    // clip without motions.
    const float speed = openSpeed > 0 ? openSpeed : 1.0f;
    // A clip started at speed 0 moves nothing.
    m_animator->setSpeed(bMotions ? speed : 0.0f);
    // The hide flip widens the back from nothing, so it is there to widen.
    if (!m_isOpened && m_imgBack && m_imgBack->entity()) m_imgBack->entity()->SetActive(true);
    // The speed has to be set before this change, since the clip takes it as it starts. The real
    // speed goes back right after, so a clip started without motions still runs its time.
    m_animator->SetBool(Defines::Animation::Hash::isOpen, m_isOpened);
    m_animator->setSpeed(speed);
}

void Card::LandFlip() {
    // Only the card's rotation is completed, which leaves a move or scale of the card itself
    // running; on the back image all tweens are completed.
    engine::Tween::CompleteRunning(entity(), engine::Tween::Property::Rotation);
    if (!m_imgBack || !m_imgBack->entity()) return;
    engine::Tween::CompleteRunning(m_imgBack->entity());
    m_imgBack->transform()->setLocalScale(engine::Vector3::one());
}

void Card::FinishOpen() {
    // Landing comes first, so no flip tween is left to turn the card away from the flat rotation
    // set below.
    LandFlip();
    if (m_animator) m_animator->setEnabled(false);
    if (m_imgBack && m_imgBack->entity()) m_imgBack->entity()->SetActive(false);
    transform()->setLocalRotation(engine::Quaternion::identity());
}

void Card::ApplySeeThrough() {
    if (!m_imgBack) return;
    engine::Color color = engine::Color::white();
    if (m_bSeeThrough.value()) color.a = 0.5f;
    m_imgBack->setColor(color);
}

std::string Card::sprite() const {
    const auto* image = GetComponent<engine::Image>();
    return image ? image->sprite() : std::string();
}

// A card gets at most one marker and bonus cards get none, which is why the marker methods test
// m_uiGuide before using it.
void Card::AddGuide(const std::string& templateName) {
    if (m_uiGuide || isBonusPee() || templateName.empty()) return;
    engine::Engine* running = engine::Engine::Current();
    if (!running || !running->HasTemplate(templateName)) return;
    engine::Entity* made = running->Instantiate(templateName, entity());
    if (made) m_uiGuide = made->GetComponent<UICardGuide>();
}

UICardGuide* Card::guide() const {
    return m_uiGuide.get();
}

void Card::ShowGuide(bool bShow) {
    if (m_uiGuide) m_uiGuide->ShowGuide(bShow);
}

void Card::SetEnemyShake(bool bShake) {
    if (m_uiGuide) m_uiGuide->SetEnemyShake(bShake);
}

void Card::SetCombiProp(float fKiss, float fDouble, float fShit) {
    // Without a marker the odds are not remembered, so they are not mistaken for odds already
    // shown if a marker is added later.
    if (!m_uiGuide) return;
    const std::array<float, 3> odds{fKiss, fDouble, fShit};
    if (m_combiProp == odds) return;
    m_combiProp = odds;
    m_uiGuide->SetCombiProp(fKiss, fDouble, fShit);
}

void Card::SetGuideState(GUIDE_STATE newState) {
    if (m_eGuideState == newState) return;
    // The state is kept even when there is no marker, because isCardGettable and OnClickCard
    // decide by it.
    m_eGuideState = newState;
    ApplyGuideState();
}

void Card::ApplyGuideState() {
    if (m_uiGuide) m_uiGuide->SetState(m_eGuideState);
}

void Card::UpdateGuideSortOrder() {
    if (!isActiveAndEnabled()) return;
    // The card is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would go with the temporary lambda. The handle is tested after the
    // wait because the card may be gone by then.
    StartCoroutine([](engine::Ref<Card> self) -> engine::Routine {
        // Siblings settle during the frame (the hand sorts them); the order is read once they have.
        co_yield engine::WaitForEndOfFrame{};
        if (self) self->ApplyGuideSortOrder();
    }(this));
}

void Card::UpdateGuideSortOrders(engine::Component* host, const std::vector<Card*>& cards) {
    if (!host || !host->isActiveAndEnabled()) {
        for (Card* card : cards)
            if (card) card->UpdateGuideSortOrder();
        return;
    }
    // Handles are copied because the routine outlives this call and the caller's list; a card
    // destroyed, renewed or disabled before the frame ends is passed over.
    std::vector<engine::Ref<Card>> due;
    due.reserve(cards.size());
    for (Card* card : cards)
        if (card && card->isActiveAndEnabled()) due.emplace_back(card);
    if (due.empty()) return;
    host->StartCoroutine([](std::vector<engine::Ref<Card>> due) -> engine::Routine {
        co_yield engine::WaitForEndOfFrame{};
        // A card's own routine would have ended with its card's disabling or renewal.
        for (const engine::Ref<Card>& card : due)
            if (card && card->isActiveAndEnabled()) card->ApplyGuideSortOrder();
    }(std::move(due)));
}

void Card::ApplyGuideSortOrder() {
    if (!m_uiGuide) return;
    engine::Transform* tran = transform();
    const int siblings = tran->parent() ? tran->parent()->childCount() : 1;
    // Among 10 siblings the first card gets 10 - 0 = 10 and the last gets 10 - 9 = 1. A card
    // without a parent counts as one sibling.
    m_uiGuide->SetSortOrder(siblings - tran->GetSiblingIndex());
}

// The host is added on first use and kept in the field that was passed, so stopping a move leaves
// a scale or a turn running.
Zendra::SequenceHost* Card::Host(engine::Ref<Zendra::SequenceHost>& field) {
    if (!field) field = entity()->AddComponent<Zendra::SequenceHost>();
    return field.get();
}

void Card::Restart(engine::Ref<Zendra::SequenceHost>& field, engine::Routine routine, On<> onFinished) {
    Zendra::SequenceHost* host = Host(field);
    host->StopCo(true);
    host->StartCo(std::move(routine), std::move(onFinished));
}

void Card::MoveFor(engine::Transform* tranDest, float fDuration, On<> onFinished) {
    MoveFor(tranDest, engine::Vector3::zero(), fDuration, std::move(onFinished));
}

void Card::MoveFor(engine::Transform* tranDest, engine::Vector3 offset, float fDuration, On<> onFinished) {
    if (LandsAtOnce(m_coMove, fDuration)) {
        // With no destination the card stays where it is, yet the callback still runs. It runs
        // inside this call, so callers must be ready for it before MoveFor returns.
        if (tranDest) transform()->setPosition(tranDest->position() + offset);
        if (!onFinished.isEmpty()) onFinished();
        return;
    }
    Restart(m_coMove, Zendra::TransformExtension::CoMoveFor(transform(), tranDest, fDuration, offset),
            std::move(onFinished));
}

// A positive duration leaves the host alone, as Restart will stop it. Otherwise the old motion is
// stopped first, and a host that is inactive or still busy, or a card being destroyed, sends the
// caller on to Restart.
bool Card::LandsAtOnce(engine::Ref<Zendra::SequenceHost>& field, float fDuration) {
    if (fDuration > 0.0f) return false;
    Zendra::SequenceHost* host = Host(field);
    if (!host) return false;
    host->StopCo(true);
    return host->isActiveAndEnabled() && !host->isRunning() && !entity()->isDestroying();
}

void Card::EndTweens(engine::Tween::Property property) {
    EndTweens(entity(), property);
}

void Card::EndTweens(engine::Entity* target, engine::Tween::Property property) {
    engine::Tween::EndRunning(target, property);
}

void Card::ScaleFor(float fScale, float fDuration) {
    if (LandsAtOnce(m_coScale, fDuration)) {
        // A scale tween still running would go on writing its own values over the one set next.
        EndTweens(engine::Tween::Property::Scale);
        transform()->setLocalScale(engine::Vector3(fScale, fScale, fScale));
        return;
    }
    Restart(m_coScale, Zendra::TransformExtension::CoScaleFor(transform(), fScale, fDuration));
}

// The factor depends on the card's current width, so this does nothing until Awake has found a
// RectTransform.
void Card::ScaleFor(SIZE_TYPE eType, float fDuration) {
    if (!m_rectTransform) return;
    ScaleFor(Defines::Card::Size::GetScale(eType, m_rectTransform->rect().width), fDuration);
}

void Card::RotateFor(engine::Vector3 vRotate, float fDuration) {
    if (LandsAtOnce(m_coRotate, fDuration)) {
        EndTweens(engine::Tween::Property::Rotation);
        transform()->setLocalEulerAngles(vRotate);
        return;
    }
    Restart(m_coRotate, Zendra::TransformExtension::CoRotateFor(transform(), vRotate, fDuration));
}

void Card::ThrowFor(engine::Transform* tranDest, engine::Vector3 offset, SIZE_TYPE eType, float fDuration,
                    On<> onFinished) {
    // The callback belongs to the move alone. With a duration of 0 it has already run when the
    // scale is set.
    MoveFor(tranDest, offset, fDuration, std::move(onFinished));
    ScaleFor(eType, fDuration);
}

engine::Routine Card::CoThrowFor(engine::Transform* tranDest, SIZE_TYPE eType, float fDuration,
                                 On<> onFinished) {
    return CoThrowFor(tranDest, engine::Vector3::zero(), eType, fDuration, std::move(onFinished));
}

engine::Routine Card::CoThrowFor(engine::Transform* tranDest, engine::Vector3 offset, SIZE_TYPE eType,
                                 float fDuration, On<> onFinished) {
    engine::Ref<Card> self(this);
    engine::Ref<engine::Transform> dest(tranDest);
    return [](engine::Ref<Card> self, engine::Ref<engine::Transform> dest, engine::Vector3 offset,
              SIZE_TYPE eType, float fDuration, On<> onFinished) -> engine::Routine {
        // The handles let the routine outlast its card: it ends when the card is destroyed or
        // renewed. It waits for the move, not for the scale.
        if (!self) co_return;
        self->ThrowFor(dest.get(), offset, eType, fDuration, std::move(onFinished));
        while (self && self->isMoving()) co_yield nullptr;
    }(self, dest, offset, eType, fDuration, std::move(onFinished));
}

void Card::PlayMoveSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTakeCard();
}

void Card::TouchThrough(const std::function<bool()>& act) {
    PlayBoard* board = PlayBoard::instance();
    // A token of 0 means the touch is refused, and having no board gives the same 0; past the next
    // line board is therefore not null.
    const int token = board ? board->TakeTouch(this) : 0;
    if (token == 0) return;
    if (!act()) board->GiveBackTouch(token);
}

void Card::OnClickCard() {
    TouchThrough([this] {
        if (m_eGuideState == GUIDE_STATE::SHAKE) {
            // With confirmation on, the touch counts as taken only if onChoiceShake answers so.
            // With it off, the shake is requested at once and the touch is spent.
            if (PlayManager::confirmShake.Value()) return PlayBoard::onChoiceShake.Call(this);
            PlayManager::ReqShake(this);
            return true;
        }
        return m_onClickCard.Call(this);
    });
}

}  // namespace Moonfield
