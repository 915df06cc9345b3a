#pragma once
// A card on the board: its identity and junk value for the rules, its face and back with the flip
// animator, its hint marker, its motion (move, scale, turn) and what a touch on it does.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "core/routines/SequenceHost.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "game/cards/ICard.h"
#include "game/defines/Defines.h"

namespace Moonfield {

class CardDeck;
class UICardGuide;

class Card : public engine::Component, public ICard {
public:
    using TYPE = ICard::TYPE;
    using SIZE_TYPE = Defines::Card::Size::TYPE;

    // The hint state of a hand card.
    enum class GUIDE_STATE : int {
        EMPTY = -1,
        NONE = 0,
        AVAILABLE = 1,
        BOMB = 2,
        SHAKE = 3,
        FIXED_AVAILABLE = 4,
        FIXED = 5,
    };

    // The flip speed of every card; the board sets it from the play speed.
    static inline float openSpeed = 1.0f;

    // What the template gives: month, kind and junk value. Set before the card wakes.
    void SetCardData(int iNumber, TYPE eType, int iPeeScore);
    // The back face, set by the template.
    void SetBackImage(engine::Image* imgBack) { m_imgBack = imgBack; }

    int ID() const override { return MakeID(m_iNumber, m_eType); }
    // The ID of the card as its template made it, before any change of kind.
    int templateID() const { return MakeID(m_iNumber, m_eTemplateType); }
    int number() const override { return m_iNumber; }
    TYPE type() const override { return m_eType; }

    bool isPee() const {
        return m_eType == TYPE::PEE_A || m_eType == TYPE::PEE_B || m_eType == TYPE::PEE_DOUBLE;
    }
    bool isBonusPee() const { return IsBonusCard(m_iNumber); }
    static bool IsBonusCard(int iNumber) {
        return iNumber <= 0 || iNumber > Defines::Card::Count::MAX_CARD_NUMBER;
    }
    int peeScore() const { return m_iPeeScore; }
    bool isCardGettable() const {
        return m_eGuideState == GUIDE_STATE::AVAILABLE || m_eGuideState == GUIDE_STATE::BOMB ||
               m_eGuideState == GUIDE_STATE::FIXED_AVAILABLE;
    }
    GUIDE_STATE guideState() const { return m_eGuideState; }

    // The double-use card (the month-9 animal) waits for its kind once captured.
    static constexpr int TYPE_SELECTABLE_NUMBER = 9;
    static bool IsTypeSelectable(const ICard* card);
    bool CheckGroup();
    bool isTypeSelecting() const { return m_bTypeSelecting; }
    void SetType(TYPE newType);

    // Face and back.
    bool isOpened() const { return m_isOpened; }
    void setIsOpened(bool bOpened);
    void ApplyOpen();
    // The end of a flip clip.
    void FinishOpen();
    bool isAnimating() const { return m_animator && m_animator->enabled(); }
    void SeeThrough(bool bSeeThrough) { m_bSeeThrough.setValue(bSeeThrough); }
    bool isSeeThrough() const { return m_bSeeThrough.value(); }
    // The sprite of the image on the card's own entity; empty without one.
    std::string sprite() const;
    engine::RectTransform* rectTransform() const { return m_rectTransform.get(); }
    engine::Image* backImage() const { return m_imgBack.get(); }
    engine::Animator* animator() const { return m_animator.get(); }

    // Marker. `templateName` names the marker's template.
    void AddGuide(const std::string& templateName);
    UICardGuide* guide() const;
    void ShowGuide(bool bShow);
    void SetEnemyShake(bool bShake);
    void SetCombiProp(float fKiss, float fDouble, float fShit);
    void SetGuideState(GUIDE_STATE newState);
    void UpdateGuideSortOrder();
    // As UpdateGuideSortOrder on each of `cards` in turn, with one end-of-frame routine run by `host` (each
    // card's own when `host` runs none).
    static void UpdateGuideSortOrders(engine::Component* host, const std::vector<Card*>& cards);

    // Motion, in seconds of game time; a duration of 0 or less lands at once.
    void MoveFor(engine::Transform* tranDest, float fDuration, Zendra::EventEx::On<> onFinished = {});
    void MoveFor(engine::Transform* tranDest, engine::Vector3 offset, float fDuration,
                 Zendra::EventEx::On<> onFinished = {});
    void ScaleFor(float fScale, float fDuration);
    void ScaleFor(SIZE_TYPE eType, float fDuration);
    void RotateFor(engine::Vector3 vRotate, float fDuration);
    void ThrowFor(engine::Transform* tranDest, engine::Vector3 offset, SIZE_TYPE eType, float fDuration,
                  Zendra::EventEx::On<> onFinished = {});
    engine::Routine CoThrowFor(engine::Transform* tranDest, SIZE_TYPE eType, float fDuration,
                               Zendra::EventEx::On<> onFinished = {});
    engine::Routine CoThrowFor(engine::Transform* tranDest, engine::Vector3 offset, SIZE_TYPE eType,
                               float fDuration, Zendra::EventEx::On<> onFinished = {});
    bool isMoving() const { return m_coMove && m_coMove->isRunning(); }
    void PlayMoveSound();

    // Reuse across hands. The pile that built the card takes it back when a holder lets it go.
    void SetHome(CardDeck* home);
    CardDeck* home() const;
    // Leaves the hand: back to its pile, to be dealt again as a new card, or destroyed at the end of the
    // frame when it has no pile to go to (`bAtOnce`: at once).
    void Discard(bool bAtOnce = false);
    // As freshly built: a new identity (handles to it read as empty, its motion and routines end), face
    // down, its own kind again, no hint, no touch callback.
    void Reuse();

    // Touch. The hand's callback, replaced whole (an empty one removes it).
    void SetClickCallback(Zendra::EventEx::On<Card*> onClickCard) {
        m_onClickCard.Set(std::move(onClickCard));
    }
    // A touch: acts only on a card of the mover's hand while the turn waits for its throw, once a turn.
    virtual void OnClickCard();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Runs `act` when the board lets this card be touched now; `act` answers whether anything took the
    // touch, and a touch nothing took leaves the turn waiting.
    void TouchThrough(const std::function<bool()>& act);

private:
    void ApplySeeThrough();
    void ApplyGuideState();
    // The marker draws by the card's place among its siblings, the last one on top.
    void ApplyGuideSortOrder();
    // Sets the animator to the side the card shows, starting the flip's clip on a change; `bMotions`: the
    // clip moves the card (else it only runs its time, for a card set flat at once).
    void PlayFlip(bool bMotions);
    // Ends the flip's motions where they land.
    void LandFlip();
    Zendra::SequenceHost* Host(engine::Ref<Zendra::SequenceHost>& field);
    void Restart(engine::Ref<Zendra::SequenceHost>& field, engine::Routine routine,
                 Zendra::EventEx::On<> onFinished = {});
    // Ends what `field` runs and answers whether a motion of `fDuration` lands at once: no time to take and
    // a host that could have run it. Such a motion is set here, with no routine or tween to build.
    bool LandsAtOnce(engine::Ref<Zendra::SequenceHost>& field, float fDuration);
    // Ends, where they are, the tweens of `property` on the card, as a new tween of it would.
    void EndTweens(engine::Tween::Property property);
    static void EndTweens(engine::Entity* target, engine::Tween::Property property);

    int m_iNumber = 0;
    TYPE m_eType = TYPE::PEE_A;
    TYPE m_eTemplateType = TYPE::PEE_A;
    engine::Ref<CardDeck> m_home;
    int m_iPeeScore = 0;
    bool m_isOpened = false;
    engine::Ref<engine::Image> m_imgBack;
    engine::Ref<UICardGuide> m_uiGuide;
    engine::Ref<engine::RectTransform> m_rectTransform;
    Zendra::EventEx::Value<bool> m_bSeeThrough{false};
    bool m_bTypeSelecting = false;
    GUIDE_STATE m_eGuideState = GUIDE_STATE::NONE;
    // The odds the marker shows, once set: each is a text to format, so unchanged odds are not set again.
    std::optional<std::array<float, 3>> m_combiProp;
    engine::Ref<Zendra::SequenceHost> m_coMove;
    engine::Ref<Zendra::SequenceHost> m_coScale;
    engine::Ref<Zendra::SequenceHost> m_coRotate;
    engine::Ref<engine::Animator> m_animator;
    Zendra::EventEx::Type<Card*> m_onClickCard;
};

}  // namespace Moonfield
