#pragma once
// A mark shown while a group's scorer holds a result of its rule (a made combination, or its warning),
// following the newest card of that result.
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class Calculator;

class UICombiMark : public engine::Component {
public:
    engine::Ref<Calculator> m_calculator;
    CombinationPtr m_combiToCheck;
    engine::Ref<engine::Entity> m_objMark;

    void OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard);
    void ShowMark(bool bShow);
    // Puts the middle of the mark's left edge on the target's lower left corner one frame later.
    engine::Routine CoSetPosition(engine::RectTransform* transTarget);
    engine::RectTransform* rectTransform();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> m_rectTransform;
    bool m_bSubscribed = false;
};

}  // namespace Moonfield
