/*
 * Counts doubles and writes them as a formatted number followed by a currency text.
 */
#include "screens/framework/text/UITextSliderMoney.h"

#include "core/numbers/DoubleExtensions.h"
#include "screens/framework/text/CountStep.h"

namespace Zendra {

UITextSliderMoney::UITextSliderMoney() {
    s_lerpSlider = &UITextSliderMoney::Lerp;
}

double UITextSliderMoney::Lerp(double start, double dest, float startTime, float duration, float now) {
    if (start == dest || duration <= 0) return dest;
    // The elapsed share: a start at 10, a duration of 2 and a clock at 10.5 give 0.25.
    const float t = (now - startTime) / duration;
    if (t >= 1) return dest;
    if (t <= 0) return start;
    return CountStep::Linear(start, dest, t);
}

void UITextSliderMoney::Initialize(double curValue, ValueFormatter newFormat, std::string newCurrency) {
    m_moneyFormatter = std::move(newFormat);
    m_szPostfix = std::move(newCurrency);
    // Installed before SetValue, which writes the text at once through m_valueFormatter.
    InstallMoneyFormat();
    SetValue(curValue);
}

std::string UITextSliderMoney::MoneyFormat(double iValue) const {
    return (m_moneyFormatter ? m_moneyFormatter(iValue) : DoubleExtensions::ToStringWithComma(iValue)) +
           m_szPostfix;
}

void UITextSliderMoney::InitializeText() {
    UITextSlide<double>::InitializeText();
    // A formatter set before the first use is kept; only a missing one is filled in.
    if (!m_valueFormatter) InstallMoneyFormat();
}

void UITextSliderMoney::InstallMoneyFormat() {
    // The slide's own formatter lives as long as the component does.
    m_valueFormatter = [this](double value) { return MoneyFormat(value); };
}

}  // namespace Zendra
