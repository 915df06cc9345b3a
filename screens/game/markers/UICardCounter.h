#pragma once
// A number badge on a captured group: the points of its rule once it scores, else (from the second card)
// how many of the rule's cards the group holds (for junk, their junk value). It sits on the newest card.
#include <string>

#include "core/behaviours/CachedBehaviour.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/Combination.h"

namespace Moonfield {

class Calculator;

class UICardCounter : public Zendra::CachedBehaviour {
public:
    engine::Ref<Calculator> m_calculator;
    CombinationPtr m_combiToCheck;
    engine::Ref<engine::Image> m_imgBackground;
    // Sprite names before and after the rule scores; each optional.
    std::string m_spriteNoScore;
    std::string m_spriteGetScore;
    engine::Ref<engine::Label> m_txtCounter;

    void OnChangedCombiInfos(Calculator* newCalc, const CombiInfoList& newInfos, Card* newCard);
    // Puts the badge's lower right corner on the target's one frame later (once the card has landed).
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
