#include "engine/ui/Label.h"

namespace engine {

std::vector<TextRun> Label::Runs() const {
    if (m_richText) return RichText::Parse(m_text, color());
    if (m_text.empty()) return {};
    return {TextRun{m_text, color()}};
}

}  // namespace engine
