/*
 * Stores a count as two end values and a start time, and works out the shown number from the clock
 * at each update, so frame rate does not affect its length. UpdateValue writes the text only when
 * the number changes; UpdateColor runs on its own, longer deadline.
 */
#include "screens/framework/text/DelayValue.h"

#include "core/numbers/LongExtensions.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "screens/framework/text/CountStep.h"

namespace Zendra {

float DelayValue::currentTime() const {
    return m_bUnscaledTime ? engine::Time::unscaledTime() : engine::Time::time();
}

// Starts from the number now shown, so a new target in mid-count continues without a jump.
void DelayValue::SetDelayValue(std::int64_t iDestValue) {
    SetDelayValue(m_iCurValue, iDestValue);
}

void DelayValue::SetDelayValue(std::int64_t iStartValue, std::int64_t iDestValue) {
    const engine::Color colour =
        iStartValue < iDestValue ? m_colPositive : (iDestValue < iStartValue ? m_colNegative : m_colDefault);
    SetDelayValue(iStartValue, iDestValue, colour);
}

void DelayValue::SetDelayValue(std::int64_t iStartValue, std::int64_t iDestValue,
                               const engine::Color& colValue) {
    const float now = currentTime();
    m_fStartTime = now;
    m_iStartValue = iStartValue;
    m_iDestValue = iDestValue;
    m_colorDelay = colValue;
    // A count of 1 s started at time 10 keeps its tint until 11.2.
    m_fColorEndTime = now + m_fDuration + 0.2f;
}

void DelayValue::SetValue(std::int64_t iValue, engine::Label* textUI) {
    // Making both values equal ends a running count, as UpdateValue then returns at once.
    m_iDestValue = iValue;
    m_iCurValue = iValue;
    ApplyText(textUI);
}

void DelayValue::ApplyText(engine::Label* textUI) const {
    if (!textUI) return;
    textUI->setText(m_valueFormatter ? m_valueFormatter(m_iCurValue)
                                     : LongExtensions::ToStringWithComma(m_iCurValue));
}

void DelayValue::UpdateValue(engine::Label* textUI) {
    if (m_iDestValue == m_iCurValue) return;
    const std::int64_t value =
        LerpValue(m_iStartValue, m_iDestValue, m_fStartTime, m_fDuration, currentTime());
    // Small steps can truncate to the number already shown; the text is left alone then.
    if (value == m_iCurValue) return;
    m_iCurValue = value;
    ApplyText(textUI);
}

void DelayValue::UpdateColor(engine::Label* textUI, const engine::Color& colValue) {
    if (!textUI) return;
    const engine::Color colour = currentTime() < m_fColorEndTime ? m_colorDelay : colValue;
    if (!(textUI->color() == colour)) textUI->setColor(colour);
}

// From 0 to 100, started at 10 with duration 2, time 10.5 gives t = 0.25 and the value 25. From 0
// to -7 at t = 0.5, -3.5 becomes -3.
std::int64_t DelayValue::LerpValue(std::int64_t iCurValue, std::int64_t iDestValue, float fStartTime,
                                   float fDuration, float currentTime) {
    // Tested before the division, so a zero duration shows the target at once.
    if (iDestValue == iCurValue || fDuration <= 0) return iDestValue;
    const float t = (currentTime - fStartTime) / fDuration;
    if (t >= 1) return iDestValue;
    if (t <= 0) return iCurValue;
    return CountStep::Truncated(iCurValue, iDestValue, t);
}

}  // namespace Zendra
