#pragma once
// The binding operations of labels: show a text id (and follow language changes) through the label's
// UILocalizedText, added to the label's entity when missing.
#include <string>

#include "engine/ui/Label.h"

namespace Zendra {

class UILocalizedText;

class TextEx {
public:
    // The id's text, without a format.
    static void SetLocalizedText(engine::Label* label, const std::string& szTextID);
    // The same, on one line.
    static void SetLocalizedTextOneLine(engine::Label* label, const std::string& szTextID);
    // The text of the format id, filled with the id's text as {0}.
    static void SetLocalizedTextFormat(engine::Label* label, const std::string& szTextID,
                                       const std::string& szFormat);
    // The bound id; "" without a binding.
    static std::string GetTextID(const engine::Label* label);
    // Clears the binding, or the text of a label without one.
    static void ClearText(engine::Label* label);

private:
    static UILocalizedText* Binding(engine::Label* label);
};

}  // namespace Zendra
