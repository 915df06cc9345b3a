#pragma once
// Binds a label to a text id: the label shows the id's text in the current language (optionally through
// a composite format, optionally on one line) and follows every language change once it has started.
#include <memory>
#include <string>

#include "core/text/StringLocalizer.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

namespace Zendra {

class UILocalizedText : public engine::Component {
public:
    const std::string& textID() const { return m_textID; }
    void SetTextID(const std::string& id);
    // Empties the id and the format, and the label.
    void Clear();

    // The id of a composite format that shows the text as {0}; empty for the text alone.
    void setFormat(const std::string& szFormat) { m_szFormat = szFormat; }
    // Whether line breaks are taken out of the shown text.
    void setRemoveNewLine(bool bRemoveNewLine) { m_bRemoveNewLine = bRemoveNewLine; }

    // Scene data: the label to bind (none: the label on the same entity).
    void setLabel(engine::Label* label) { m_txtLocalized = label; }

    // The refresh; nothing before the component started.
    void OnLanguage(StringLocalizer::LANGUAGE language);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::string m_textID;
    engine::Ref<engine::Label> m_txtLocalized;
    bool m_isStarted = false;
    std::shared_ptr<const engine::Font> m_fontOriginal;
    std::string m_szFormat;
    bool m_bRemoveNewLine = false;
};

}  // namespace Zendra
