#pragma once
// An asset read as text (settings, tables, descriptions): its bytes as UTF-8.
#include "engine/content/ContentAsset.h"

namespace engine {

class TextAsset : public ContentAsset {
public:
    TextAsset(std::string path, std::vector<std::uint8_t> bytes);

    // The bytes as UTF-8, a leading byte-order mark dropped and ill-formed bytes as U+FFFD.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace engine
