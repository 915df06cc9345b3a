/*
 * Turns a label's text into styled runs for drawing; the label's own bold setting is applied last,
 * over whatever the tags chose.
 */
#include "engine/ui/Label.h"

namespace engine {

std::vector<TextRun> Label::Runs() const {
    std::vector<TextRun> runs;
    if (m_richText)
        runs = RichText::Parse(m_text, color());
    else if (!m_text.empty())
        runs.push_back(TextRun{m_text, color()});
    if (m_bold)
        for (TextRun& run : runs) run.bold = true;
    return runs;
}

}  // namespace engine
