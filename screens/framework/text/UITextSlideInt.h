#pragma once
// A counting 32-bit number: intermediate values rounded down, toward the smaller number.
#include "screens/framework/text/UITextSlide.h"

namespace Zendra {

class UITextSlideInt : public UITextSlide<int> {
public:
    UITextSlideInt();
    static int Lerp(int start, int dest, float startTime, float duration, float now);
};

}  // namespace Zendra
