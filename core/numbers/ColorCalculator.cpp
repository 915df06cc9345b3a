#include "core/numbers/ColorCalculator.h"

#include "core/numbers/FloatExtensions.h"

namespace Zendra {

engine::Color ColorCalculator::GetColor(float fProgress) {
    const List* list = listValues();
    if (!list) return engine::Color::white();
    int i = GetIndex01(fProgress);
    int count = static_cast<int>(list->size());
    if (i <= 0) return GetValue(0);
    if (i >= count - 1) return GetValue(count - 1);
    // The band's blend starts at the previous present entry; with none before it this is the first
    // band, which is flat.
    const ColorValue* to = GetValueInfo(i);
    const ColorValue* from = nullptr;
    for (int k = i - 1; k >= 0 && !from; --k) from = GetValueInfo(k);
    if (!to) return engine::Color();
    if (!from) return to->value();
    float t = FloatExtensions::GetProgress(totalProportion() * fProgress, from->accumProportion(),
                                           to->accumProportion());
    return engine::Color::Lerp(from->value(), to->value(), t);
}

}  // namespace Zendra
