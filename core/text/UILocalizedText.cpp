/*
 * Keeps a label in step with its text id. Awake settles the label and the id, Start draws for the
 * first time and subscribes to language changes, and OnDestroy unsubscribes. Each redraw runs
 * through Refresh, which looks the id up anew, applies the format, and sets text and font.
 */
#include "core/text/UILocalizedText.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/text/Format.h"

namespace Zendra {

void UILocalizedText::Awake() {
    if (!m_txtLocalized) m_txtLocalized = GetComponent<engine::Label>();
    // Without an id set beforehand, the label's own text serves as the id.
    if (m_textID.empty() && m_txtLocalized) m_textID = m_txtLocalized->text();
}

void UILocalizedText::Start() {
    m_isStarted = true;
    // Taken before the first Refresh, which may replace the font; m_isStarted has to be true by
    // then as well, or Refresh returns at once.
    if (m_txtLocalized) m_fontOriginal = m_txtLocalized->font();
    Refresh();
    StringLocalizer::onLanguage.Add(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UILocalizedText::OnLanguage));
}

void UILocalizedText::OnDestroy() {
    StringLocalizer::onLanguage.Delete(
        EventEx::On<StringLocalizer::LANGUAGE>(this, &UILocalizedText::OnLanguage));
}

void UILocalizedText::SetTextID(const std::string& id) {
    m_textID = id;
    Refresh();
}

void UILocalizedText::Clear() {
    m_textID.clear();
    m_szFormat.clear();
    if (m_txtLocalized) m_txtLocalized->setText("");
}

void UILocalizedText::OnLanguage(StringLocalizer::LANGUAGE) {
    Refresh();
}

void UILocalizedText::Refresh() {
    if (!m_isStarted || !m_txtLocalized) return;
    std::string text = StringLocalizer::GetLocalizedString(m_textID);
    if (!m_szFormat.empty()) {
        const std::string format = StringLocalizer::GetLocalizedString(m_szFormat);
        try {
            text = engine::FormatArgs(format, text);
        } catch (const engine::FormatError& error) {
            // A broken format of the table leaves the text shown alone rather than the label stale.
            Debug::LogErrorFormat("UILocalizedText: bad format [{0}] for [{1}]: {2}", format, m_textID,
                                  error.what());
        }
    }
    // Done after formatting, so that line breaks from the format go too.
    if (m_bRemoveNewLine) std::erase(text, '\n');
    m_txtLocalized->setText(std::move(text));

    // When the current language has no font of its own, the label gets back the one it started
    // with.
    if (const auto& font = StringLocalizer::currentDefaultFont())
        m_txtLocalized->setFont(font);
    else if (m_txtLocalized->font() != m_fontOriginal)
        m_txtLocalized->setFont(m_fontOriginal);
}

}  // namespace Zendra
