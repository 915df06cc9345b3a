/*
 * Picks the asset kind from the path's extension, with text as the fallback.
 */
#include "engine/content/ContentAsset.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"

namespace engine {

std::unique_ptr<ContentAsset> ContentAsset::Create(std::string path, std::vector<std::uint8_t> bytes) {
    static constexpr std::string_view kTemplateExtension = ".template";
    if (path.size() > kTemplateExtension.size() && path.ends_with(kTemplateExtension)) {
        // Path and bytes are not moved here, because the text asset below needs them if this
        // fails.
        if (auto asset = TemplateAsset::FromBytes(path, bytes)) return asset;
    }
    return std::make_unique<TextAsset>(std::move(path), std::move(bytes));
}

}  // namespace engine
