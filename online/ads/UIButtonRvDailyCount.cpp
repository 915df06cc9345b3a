/*
 * Binds a daily counter to the labels and entities of a rewarded-advert button. SetDailyValue
 * registers three observers on the counter, whose callbacks unwrap the values and pass them to the
 * methods that write the texts and switch the entities. Clear takes the same observers off again,
 * and runs both before another counter is taken and on destruction, since the counter outlives the
 * button.
 */
#include "online/ads/UIButtonRvDailyCount.h"

#include "core/numbers/IntExtensions.h"
#include "core/text/TimeFormat.h"

namespace Zendra::Ads {

namespace {

void ReplaceAll(std::string& text, const std::string& symbol, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the symbol is not
    // replaced again. The symbol must not be empty.
    for (std::size_t at = text.find(symbol); at != std::string::npos;
         at = text.find(symbol, at + value.size()))
        text.replace(at, symbol.size(), value);
}

}  // namespace

void UIButtonRvDailyCount::Start() {
    UIButtonRV::Start();
    if (engine::Button* button = m_btnInCount.get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(
            engine::SceneAction<>::Member(this, &UIButtonRvDailyCount::OnClickInCount));
    }
}

void UIButtonRvDailyCount::OnDestroy() {
    UIButtonRV::OnDestroy();
    Clear();
}

void UIButtonRvDailyCount::SetDailyValue(CloudStore::CloudDailyObEncInt* dailyCount) {
    // A null argument returns before Clear, so the counter already held stays observed.
    if (!dailyCount) return;
    Clear();
    // Set before the observers are added: they run at once, and OnChangedCount returns without
    // writing while m_dailyCount is null.
    m_dailyCount = dailyCount;
    dailyCount->observer().AddObserver(EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnCountObserved),
                                       true);
    dailyCount->observerRemainInit().AddObserver(
        EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnRemainInitObserved), true);
    dailyCount->observerRemainCool().AddObserver(
        EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnRemainCoolObserved), true);
}

void UIButtonRvDailyCount::Clear() {
    CloudStore::CloudDailyObEncInt* dailyCount = m_dailyCount;
    if (!dailyCount) return;
    // Each handler is built from the same object and method as in SetDailyValue; the two lists
    // must be kept in step, or an observer would stay on the counter.
    dailyCount->observer().DelObserver(EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnCountObserved));
    dailyCount->observerRemainInit().DelObserver(
        EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnRemainInitObserved));
    dailyCount->observerRemainCool().DelObserver(
        EventEx::On<ObEncInt&>(this, &UIButtonRvDailyCount::OnRemainCoolObserved));
    m_dailyCount = nullptr;
}

void UIButtonRvDailyCount::OnChangedCount(int count) {
    if (!m_dailyCount) return;
    if (engine::Label* label = m_txtRemainCount.get()) {
        std::string text = m_szRemainCountFormat;
        // With 3 left and a default value of 10, "CUR_VALUE/MAX_VALUE" becomes "3/10".
        ReplaceAll(text, CUR_VALUE, std::to_string(count));
        ReplaceAll(text, MAX_VALUE, std::to_string(m_dailyCount->defaultValue()));
        label->setText(std::move(text));
    }
    // Exactly one of the two conditions holds for a given count; a negative count is treated like
    // zero.
    if (engine::Entity* inCount = m_objInCount.get()) inCount->SetActive(count > 0);
    if (engine::Entity* noCount = m_objNoCount.get()) noCount->SetActive(count <= 0);
}

void UIButtonRvDailyCount::OnRemainInitSeconds(int seconds) {
    if (engine::Label* label = m_txtInitTime.get())
        label->setText(IntExtensions::FromSecondsToText(seconds, &TimeFormat::DefaultHours()));
}

void UIButtonRvDailyCount::OnRemainCoolSeconds(int seconds) {
    (void)seconds;
}

void UIButtonRvDailyCount::OnClickInCount() {
    m_eventOnInCount.Invoke();
}

}  // namespace Zendra::Ads
