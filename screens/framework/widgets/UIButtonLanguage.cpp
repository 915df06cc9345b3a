/*
 * Keeps a language button's look in step with the current language, from Start until OnDestroy.
 */
#include "screens/framework/widgets/UIButtonLanguage.h"

#include "engine/Entity.h"

namespace Zendra {

void UIButtonLanguage::Start() {
    if (m_txtLanguage) m_txtLanguage->setText(StringLocalizer::GetLanguageName(m_language));
    // Sets the look at once, without waiting for a language change.
    OnLanguage(StringLocalizer::currentLanguage());
    StringLocalizer::onLanguage.Add(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UIButtonLanguage::OnLanguage));
}

void UIButtonLanguage::OnDestroy() {
    // Has to name the same object and method as the registration in Start.
    StringLocalizer::onLanguage.Delete(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UIButtonLanguage::OnLanguage));
}

void UIButtonLanguage::OnClick() {
    // The look is not touched here; OnLanguage sets it.
    StringLocalizer::setCurrentLanguage(m_language);
}

void UIButtonLanguage::OnLanguage(StringLocalizer::LANGUAGE language) {
    const bool selected = language == m_language;
    if (m_imgBackground) m_imgBackground->setColor(selected ? m_colSelected : m_colNormal);
    if (m_objSelected) m_objSelected->SetActive(selected);
}

}  // namespace Zendra
