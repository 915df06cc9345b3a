/*
 * Animates a label's number between two values and keeps its tint in step. SetDelayValue records
 * the ends, the start time and a tint; UpdateValue, run from Update, asks the interpolation in
 * s_lerpSlider for the value at the current time and writes the label only when it differs.
 * Reaching m_destValue ends the count, and the default colour returns once its time has passed.
 * The label and its default colour are picked up on first use.
 */
#pragma once
// A number on a UI text that counts itself from the shown value to a new one every frame, tinted by the
// direction of the change until 0.2 s after the count. T needs an interpolation, installed by its
// concrete kind (UITextSlideInt, UITextSliderMoney).
#include <functional>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"

namespace Zendra {

namespace UITextSlideTypes {
// An interpolation must return exactly `dest` once the duration is over: UpdateValue recognises
// the end of a count by equality.
template <class T>
using Lerp = T (*)(T start, T dest, float startTime, float duration, float now);
template <class T>
using ValueFormatter = std::function<std::string(T)>;
}  // namespace UITextSlideTypes

template <class T>
class UITextSlide : public engine::Component {
public:
    using Lerp = UITextSlideTypes::Lerp<T>;
    using ValueFormatter = UITextSlideTypes::ValueFormatter<T>;

    float duration() const { return m_fDuration; }
    void setDuration(float value) { m_fDuration = value; }
    engine::Color positiveColor() const { return m_colPositive; }
    void setPositiveColor(const engine::Color& value) { m_colPositive = value; }
    engine::Color negativeColor() const { return m_colNegative; }
    void setNegativeColor(const engine::Color& value) { m_colNegative = value; }
    bool unscaledTime() const { return m_bUnscaledTime; }
    void setUnscaledTime(bool value) { m_bUnscaledTime = value; }
    const ValueFormatter& valueFormatter() const { return m_valueFormatter; }
    void setValueFormatter(ValueFormatter value) { m_valueFormatter = std::move(value); }
    T curValue() const { return m_curValue; }
    float currentTime() const {
        return m_bUnscaledTime ? engine::Time::unscaledTime() : engine::Time::time();
    }
    engine::Label* uiText() {
        CheckInitialize();
        return m_text.get();
    }
    void setUiText(engine::Label* text) { m_text = text; }
    engine::Color defaultColor() {
        CheckInitialize();
        return m_colorDefault;
    }
    void setDefaultColor(const engine::Color& value) {
        // Must come first: a later first use would replace the given colour with the label's own.
        CheckInitialize();
        m_colorDefault = value;
        if (m_text) m_text->setColor(value);
    }

    void SetDelayValue(T newValue) { SetDelayValue(m_curValue, newValue); }
    void SetDelayValue(T startValue, T destValue) {
        const engine::Color colour = startValue < destValue   ? m_colPositive
                                     : destValue < startValue ? m_colNegative
                                                              : defaultColor();
        SetDelayValue(startValue, destValue, colour);
    }
    void SetDelayValue(T startValue, T destValue, const engine::Color& colValue) {
        if (startValue == destValue) return;
        // SetValue also overwrites m_destValue, so the real destination has to be stored after it.
        SetValue(startValue);
        const float now = currentTime();
        m_fStartTime = now;
        m_startValue = startValue;
        m_destValue = destValue;
        m_colorDelay = colValue;
        // A count started at 10 with a duration of 1 may lose its tint once the clock passes 11.2.
        m_fColorEndTime = now + m_fDuration + 0.2f;
    }
    // Making both values equal also stops a running count: UpdateValue then has nothing left to do
    // but restore the colour.
    void SetValue(T newValue) {
        m_destValue = newValue;
        m_curValue = newValue;
        ApplyText();
    }
    void ApplyText() {
        engine::Label* text = uiText();
        if (!text) return;
        text->setText(m_valueFormatter ? m_valueFormatter(m_curValue) : std::to_string(m_curValue));
    }
    void UpdateValue() {
        if (m_curValue == m_destValue) {
            if (m_fColorEndTime < currentTime()) {
                // The maximum marks the colour as restored, so it is written once per count and
                // not every frame.
                m_fColorEndTime = std::numeric_limits<float>::max();
                if (engine::Label* text = uiText()) text->setColor(m_colorDefault);
            }
            return;
        }
        if (!s_lerpSlider) return;
        const T value = s_lerpSlider(m_startValue, m_destValue, m_fStartTime, m_fDuration, currentTime());
        if (value == m_curValue) return;
        m_curValue = value;
        ApplyText();
        if (engine::Label* text = uiText()) text->setColor(m_colorDelay);
    }
    void CheckInitialize() {
        if (m_bInitialized) return;
        // Set before the call, so an InitializeText that reaches uiText() does not start it again.
        m_bInitialized = true;
        InitializeText();
    }
    virtual void InitializeText() {
        if (!m_text) m_text = GetComponent<engine::Label>();
        if (m_text) m_colorDefault = m_text->color();
    }

    // One pointer per T, shared by all slides of that T. While it is null, a count stays at its
    // start value.
    static inline Lerp s_lerpSlider = nullptr;

protected:
    void Update() override { UpdateValue(); }

    float m_fDuration = 1.0f;
    engine::Color m_colPositive = engine::Color::green();
    engine::Color m_colNegative = engine::Color::red();
    bool m_bUnscaledTime = false;
    engine::Ref<engine::Label> m_text;
    // Read from the clock chosen when the count began; switching m_bUnscaledTime during a count
    // would mix two clocks.
    float m_fStartTime = 0;
    T m_startValue{};
    T m_destValue{};
    T m_curValue{};
    float m_fColorEndTime = 0;
    engine::Color m_colorDefault;
    engine::Color m_colorDelay;
    bool m_bInitialized = false;
    ValueFormatter m_valueFormatter;
};

}  // namespace Zendra
