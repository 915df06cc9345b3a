#include "engine/content/TextAsset.h"

#include "engine/text/Utf8.h"

namespace engine {

// The base takes the `bytes` parameter by move, so the text is decoded from the stored bytes.
TextAsset::TextAsset(std::string path, std::vector<std::uint8_t> bytes)
    : ContentAsset(std::move(path), std::move(bytes)), m_text(Utf8::DecodeText(this->bytes())) {}

}  // namespace engine
