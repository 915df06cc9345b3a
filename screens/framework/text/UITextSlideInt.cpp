/*
 * Installs the integer interpolation on construction and computes a count's value from the elapsed
 * share of its duration.
 */
#include "screens/framework/text/UITextSlideInt.h"

#include "screens/framework/text/CountStep.h"

namespace Zendra {

UITextSlideInt::UITextSlideInt() {
    s_lerpSlider = &UITextSlideInt::Lerp;
}

int UITextSlideInt::Lerp(int start, int dest, float startTime, float duration, float now) {
    if (start == dest) return start;
    // Also keeps a zero duration out of the division below.
    if (duration <= 0) return dest;
    const float t = (now - startTime) / duration;
    if (t >= 1) return dest;
    if (t <= 0) return start;
    return static_cast<int>(CountStep::Floored(start, dest, t));
}

}  // namespace Zendra
