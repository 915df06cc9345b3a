#pragma once
// A bright rule: made by the number of brights held (five or more, exactly four, exactly three, exactly
// three with the month-12 bright); a group rule orders them.
#include "core/events/EventEx.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class CombiGwang : public Combination {
public:
    static constexpr int RAIN_MONTH = 12;

    CombiGwang(std::string szName, int iScore) : Combination(std::move(szName)), m_iScore(iScore) {}

    bool BindCheck(std::string_view szCheck) override;

    void Check5Gwang(const CardList* lstCards);
    void Check4Gwang(const CardList* lstCards);
    void CheckB3Gwang(const CardList* lstCards);
    void Check3Gwang(const CardList* lstCards);

    int score() const override { return m_iScore; }
    bool isMade() const { return m_bMade; }
    // A result without cards when made, else none.
    CombiInfoPtr Info() const override;
    CombiInfoPtr GetCombiInfo(const CardList* listCards, UserDeck* enemyDeck) override;
    CombiInfoPtr Evaluate(const PileTally& pile, UserDeck* enemyDeck) override;

private:
    enum class Check { NONE, FIVE, FOUR, RAIN_THREE, THREE };

    int m_iScore;
    Check m_eCheck = Check::NONE;
    Zendra::EventEx::On<const CardList*> m_onCardList;
    bool m_bMade = false;
    mutable CombiInfoPtr m_madeInfo;
};

}  // namespace Moonfield
