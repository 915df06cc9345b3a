#pragma once
// A seat's captured pile: its groups by kind with their scorers and the pile-level scorer, and the seat's
// running figures for the hand (captured score, goes, shakes, bombs, ppeoks). It answers whether the seat
// may stop, which multipliers apply and what a won hand pays.
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/cards/Card.h"
#include "game/scoring/CombiInfo.h"

namespace Moonfield {

class Calculator;
class CalculatorDeck;
class CardGroup;
class ICombination;
class PlayBoard;
class UserHand;

class UserDeck : public engine::Component {
public:
    // A captured card has landed in its group.
    static inline Zendra::EventEx::Type<UserDeck*> onRecvCard;

    virtual bool isPlayer() const = 0;
    virtual Zendra::ObEncLong& money() const = 0;
    // The seat's hand and the other seat's pile; none while no board is placed.
    virtual UserHand* hand() const = 0;
    virtual UserDeck* enemyDeck() const = 0;

    // Figures.
    Zendra::ObInt& score() { return m_iScore; }
    Zendra::ObInt& goCount() { return m_iGoCount; }
    Zendra::ObInt& shakeTotalCount() { return m_iTotalShakeCount; }
    Zendra::ObInt& shitCount() { return m_iShitCount; }
    int scoreValue() const { return m_iScore.Value(); }
    int goCountValue() const { return m_iGoCount.Value(); }
    int shakeCount() const { return m_iShakeCount; }
    int bombCount() const { return m_iBombCount; }
    int shitCountValue() const { return m_iShitCount.Value(); }
    bool isWaitGoStop() const { return m_bWaitGoStop; }
    // Captured score plus goes.
    int totalScore() const;
    // At least the stoppable score, and more than at this seat's last go.
    bool isEnoughScore() const;
    std::int64_t scoreMultiplierGo() const { return CalcGoMultiplier(goCountValue()); }
    std::int64_t scoreMultiplierShake() const { return CalcShakeMultiplier(m_iShakeCount + m_iBombCount); }
    // The product of the group scorers' penalty multipliers (the pile-level scorer not included).
    std::int64_t bakMultiplier() const;

    // Multipliers and the payout, in 64 bits and saturating at the largest value: a long run of goes or
    // shakes never wraps around.
    static std::int64_t CalcGoMultiplier(int iGoCount);
    static std::int64_t CalcShakeMultiplier(int iShakeCount);
    // The winner first. Both 0 when either pile is missing.
    static void CalcScore(const UserDeck* userDeck, const UserDeck* otherDeck, int& iScore,
                          std::int64_t& iMultiply);
    static std::int64_t CalcScore(const UserDeck* userDeck, const UserDeck* otherDeck);

    // Cards.
    int GetCardNoCount(int iNumber) const;
    bool IsCardContains(const ICard* card) const;
    bool IsCardIDContains(int iID) const;
    CardGroup* GetGroup(Card::TYPE newType) const;
    engine::Routine CoRecvCard(Card* newCard, float fDuration);
    void ClearCards();
    std::vector<Card*> GetPeeCards(int iPeeScore) const;

    // Results.
    CombiInfoPtr GetCombiInfo(const std::string& szName) const;
    // The same result without sharing it: valid while the pile's scorers keep it (for a quick look).
    const CombiInfo* FindCombiInfo(const std::string& szName) const;
    CombiInfoList GetCombiInfos() const;
    const CombiInfoList* GetDeckCombiInfos() const;
    CardGroup* GetGroupOfCombi(const ICombination* combination) const;
    Calculator* GetCalculator(Card::TYPE newType) const;
    const std::vector<CardGroup*> groups() const;
    const std::vector<Calculator*> calculators() const;
    CalculatorDeck* calcDeck() const { return m_calcDeck.get(); }
    const std::vector<int>& shakedNumbers() const { return m_lstShakedNumber; }

    // Hand events.
    void InitDeck();
    void Initialize(std::int64_t iMoney);
    void UpdateScore();
    void CheckRound(PlayBoard* board);
    bool CheckGoStop();
    void GoGame(bool bChongTong);
    void StopGame(bool bChongTong);
    void Shake(int iNumber);
    void Bomb();
    bool IsShakedNumber(int iNumber) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdatedCombiInfo(Calculator* calculator);
    void RefreshTotalShake() { m_iTotalShakeCount.setValue(m_iShakeCount + m_iBombCount); }

    std::vector<engine::Ref<CardGroup>> m_lstGroups;
    engine::Ref<CalculatorDeck> m_calcDeck;
    std::vector<engine::Ref<Calculator>> m_lstCalculators;
    Zendra::ObInt m_iScore{0};
    Zendra::ObInt m_iGoCount{0};
    Zendra::ObInt m_iTotalShakeCount{0};
    int m_iShakeCount = 0;
    int m_iBombCount = 0;
    Zendra::ObInt m_iShitCount{0};
    int m_iGoScore = 0;
    bool m_bWaitGoStop = false;
    std::vector<int> m_lstShakedNumber;
};

}  // namespace Moonfield
