/*
 * Writes the label on its own object once, with the application's version put into textFormat;
 * without a label nothing happens.
 */
#include "screens/framework/widgets/UITextVersion.h"

#include "engine/ApplicationInfo.h"
#include "engine/text/Format.h"
#include "engine/ui/Label.h"

namespace Zendra {

void UITextVersion::Start() {
    if (auto* text = GetComponent<engine::Label>())
        text->setText(engine::FormatArgs(textFormat, std::string(engine::ApplicationInfo::VERSION)));
}

}  // namespace Zendra
