#pragma once
// Built-in content by resource name: a file of the game's data folder named by its path without the
// extension ("UI/Icon" finds "UI/Icon.png"), read as a content asset.
#include <memory>
#include <string>

#include "engine/content/ContentAsset.h"

namespace engine {

class ContentResources {
public:
    // The asset; none for an unsafe name or when no file of the data folder has that name and stem
    // (several: the first in name order).
    static std::unique_ptr<ContentAsset> Load(const std::string& resourceName);
    // The path without the extension of its last segment ("UI/Icon.png" -> "UI/Icon").
    static std::string RemoveExtension(const std::string& path);
};

}  // namespace engine
