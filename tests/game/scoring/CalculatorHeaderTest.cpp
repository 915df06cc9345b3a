// The scorer's header alone in a file: it compiles without its users including what it needs first.
#include <gtest/gtest.h>

#include "game/scoring/Calculator.h"

TEST(CalculatorHeaderTest, StandsOnItsOwn) {
    const auto setGroup = &Moonfield::Calculator::SetGroup;
    EXPECT_NE(setGroup, nullptr);
}
