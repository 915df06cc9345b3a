/*
 * Routes each text operation on a label through the label's UILocalizedText, which Binding finds
 * or adds. The setters hand over the format first and the id last, because SetTextID redraws the
 * label while setFormat only stores. The setters pass over a null label or one without an entity,
 * and reading an id never adds a binding.
 */
#include "core/text/TextEx.h"

#include "core/text/UILocalizedText.h"
#include "engine/Entity.h"

namespace Zendra {

UILocalizedText* TextEx::Binding(engine::Label* label) {
    if (!label || !label->entity()) return nullptr;
    if (auto* bound = label->GetComponent<UILocalizedText>()) return bound;
    return label->entity()->AddComponent<UILocalizedText>();
}

void TextEx::SetLocalizedText(engine::Label* label, const std::string& szTextID) {
    if (UILocalizedText* bound = Binding(label)) {
        // A format from an earlier call would otherwise stay and wrap this text too.
        bound->setFormat("");
        bound->SetTextID(szTextID);
    }
}

void TextEx::SetLocalizedTextOneLine(engine::Label* label, const std::string& szTextID) {
    if (UILocalizedText* bound = Binding(label)) {
        bound->setFormat("");
        bound->setRemoveNewLine(true);
        bound->SetTextID(szTextID);
    }
}

void TextEx::SetLocalizedTextFormat(engine::Label* label, const std::string& szTextID,
                                    const std::string& szFormat) {
    if (UILocalizedText* bound = Binding(label)) {
        bound->setFormat(szFormat);
        bound->SetTextID(szTextID);
    }
}

std::string TextEx::GetTextID(const engine::Label* label) {
    const UILocalizedText* bound = label ? label->GetComponent<UILocalizedText>() : nullptr;
    return bound ? bound->textID() : std::string();
}

void TextEx::ClearText(engine::Label* label) {
    if (!label) return;
    // Clearing through the binding also empties its id, so a later language change does not bring
    // the old text back.
    if (auto* bound = label->GetComponent<UILocalizedText>())
        bound->Clear();
    else
        label->setText("");
}

}  // namespace Zendra
