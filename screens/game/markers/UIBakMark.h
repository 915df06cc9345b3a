#pragma once
// A mark shown while a group's scorer holds a result of its rule, typically a penalty; it never moves.
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class Calculator;

class UIBakMark : public engine::Component {
public:
    engine::Ref<Calculator> m_calculator;
    CombinationPtr m_combiToCheck;
    engine::Ref<engine::Entity> m_objMark;

    void OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard);
    void ShowMark(bool bShow);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bSubscribed = false;
};

}  // namespace Moonfield
