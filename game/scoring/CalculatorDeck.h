#pragma once
// The pile-level scorer: holds the first-round rule, whose result counts only once a first-round win is
// stopped.
#include <memory>

#include "engine/Component.h"
#include "game/scoring/CombiRound.h"
#include "game/scoring/ICalculator.h"

namespace Moonfield {

class PlayBoard;

class CalculatorDeck : public engine::Component, public ICalculator {
public:
    void SetCombiRound(std::shared_ptr<CombiRound> combiRound) { m_combiRound = std::move(combiRound); }
    CombiRound* combiRound() const { return m_combiRound.get(); }

    int score() const override { return m_iScore; }
    const CombiInfoList& combiInfos() const override { return m_lstCombiInfos; }
    std::int64_t bakMultiplier() const override { return BakMultiplierOf(m_lstCombiInfos); }
    // Raises no event.
    void ClearCombies() override;
    CombiInfoPtr GetCombiInfo(const std::string& szName) const override;

    // Clears, then true when the first-round rule finds its cards for this round.
    bool OnStartRound(PlayBoard* board);
    // Counts the first-round result; false when there is none.
    bool ApplyRoundCombiInfo();

private:
    std::shared_ptr<CombiRound> m_combiRound;
    int m_iScore = 0;
    CombiInfoList m_lstCombiInfos;
};

}  // namespace Moonfield
