#pragma once
// A 64-bit number shown on a text that counts from the shown value to a new one over a short time,
// tinted by the direction of the change until 0.2 s after the count. Embedded in a screen component,
// which advances it every frame with UpdateValue and UpdateColor.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Label;
}

namespace Zendra {

class DelayValue {
public:
    using ValueFormatter = std::function<std::string(std::int64_t)>;

    float duration() const { return m_fDuration; }
    void setDuration(float value) { m_fDuration = value; }
    engine::Color defaultColor() const { return m_colDefault; }
    void setDefaultColor(const engine::Color& value) { m_colDefault = value; }
    engine::Color positiveColor() const { return m_colPositive; }
    void setPositiveColor(const engine::Color& value) { m_colPositive = value; }
    engine::Color negativeColor() const { return m_colNegative; }
    void setNegativeColor(const engine::Color& value) { m_colNegative = value; }
    bool unscaledTime() const { return m_bUnscaledTime; }
    void setUnscaledTime(bool value) { m_bUnscaledTime = value; }
    const ValueFormatter& valueFormatter() const { return m_valueFormatter; }
    void setValueFormatter(ValueFormatter value) { m_valueFormatter = std::move(value); }
    std::int64_t curValue() const { return m_iCurValue; }
    float currentTime() const;

    void SetDelayValue(std::int64_t iDestValue);
    void SetDelayValue(std::int64_t iStartValue, std::int64_t iDestValue);
    void SetDelayValue(std::int64_t iStartValue, std::int64_t iDestValue, const engine::Color& colValue);
    void SetValue(std::int64_t iValue, engine::Label* textUI);
    void ApplyText(engine::Label* textUI) const;
    void UpdateValue(engine::Label* textUI);
    void UpdateColor(engine::Label* textUI) { UpdateColor(textUI, m_colDefault); }
    void UpdateColor(engine::Label* textUI, const engine::Color& colValue);

    // The value `currentTime` into a count: truncated toward the start, never past the target, whatever
    // the distance between the two (no overflow at the ends of the 64-bit range).
    static std::int64_t LerpValue(std::int64_t iCurValue, std::int64_t iDestValue, float fStartTime,
                                  float fDuration, float currentTime);

private:
    float m_fDuration = 0;
    engine::Color m_colDefault{0, 0, 0, 0};
    engine::Color m_colPositive{0, 0, 0, 0};
    engine::Color m_colNegative{0, 0, 0, 0};
    bool m_bUnscaledTime = false;
    float m_fStartTime = 0;
    std::int64_t m_iStartValue = 0;
    std::int64_t m_iDestValue = 0;
    std::int64_t m_iCurValue = 0;
    float m_fColorEndTime = 0;
    engine::Color m_colorDelay{0, 0, 0, 0};
    ValueFormatter m_valueFormatter;
};

}  // namespace Zendra
