#pragma once
// One row of the pile detail panel, filled from a group scorer: the group's card images and a text such
// as "- 3점 (삼광)" (the points, then the names of results that are not counts).
#include "core/components/ChildMaker.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class Calculator;

struct CalculatorText {
    engine::Ref<engine::Label> m_txtDescription;
    engine::Ref<Zendra::ChildMaker> m_childMaker;
    engine::Ref<engine::GridLayout> m_gridLayout;
    int m_iLimitCardCount = 0;
    engine::Vector2 m_vecLimitGridSpacing = engine::Vector2::zero();

    void Initialize(const Calculator* newCalculator);
    // The row's text for a scorer; empty when it has no points and no named result.
    static std::string GetDescription(const Calculator* calculator);
};

}  // namespace Moonfield
