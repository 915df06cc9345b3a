#pragma once
// A colour gradient laid over weighted bands: a progress between 0 and 1 gives the first colour flat
// over the first band, a blend from the previous entry's colour to this entry's within each middle
// band, and the last colour flat over the last band.
#include <optional>
#include <utility>

#include "core/numbers/ProportionalValue.h"
#include "core/numbers/PropotionalValueGroup.h"
#include "engine/math/Color.h"

namespace Zendra {

class ColorValue : public ProportionalValue<engine::Color> {
public:
    ColorValue() = default;
    ColorValue(float newProp, engine::Color newValue) : ProportionalValue(newProp, newValue, "") {}
};

class ColorCalculator : public PropotionalValueGroup<engine::Color, ColorValue> {
public:
    List* listValues() override { return m_lstColors ? &*m_lstColors : nullptr; }
    const List* listValues() const override { return m_lstColors ? &*m_lstColors : nullptr; }
    void listValues(std::optional<List> values) override { m_lstColors = std::move(values); }

    // White for an absent list, all-zero for an empty one.
    engine::Color GetColor(float fProgress);

private:
    std::optional<List> m_lstColors = List{};
};

}  // namespace Zendra
