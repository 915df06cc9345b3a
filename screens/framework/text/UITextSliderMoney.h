#pragma once
// A counting amount of money: a number formatter (digits grouped by commas without one) and a currency
// text after every number.
#include <string>

#include "screens/framework/text/UITextSlide.h"

namespace Zendra {

class UITextSliderMoney : public UITextSlide<double> {
public:
    UITextSliderMoney();
    static double Lerp(double start, double dest, float startTime, float duration, float now);

    const std::string& currency() const { return m_szPostfix; }
    void setCurrency(std::string value) { m_szPostfix = std::move(value); }

    void Initialize(double curValue, ValueFormatter newFormat, std::string newCurrency);
    std::string MoneyFormat(double iValue) const;
    void InitializeText() override;

private:
    void InstallMoneyFormat();

    std::string m_szPostfix;
    ValueFormatter m_moneyFormatter;
};

}  // namespace Zendra
