/*
 * Finds a data file from a name that lacks its extension, then hands its bytes to a content asset.
 * The name is checked before it touches a path, the one folder it points into is listed, and the
 * matches are tried in sorted order until one can be read.
 */
#include "engine/content/ContentResources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/content/ContentName.h"
#include "engine/io/Resources.h"

namespace engine {

std::unique_ptr<ContentAsset> ContentResources::Load(const std::string& resourceName) {
    if (!ContentName::IsSafe(resourceName)) return nullptr;
    const std::size_t slash = resourceName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : resourceName.substr(0, slash);
    const std::string stem = slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
    std::vector<std::string> found;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields an empty range, so the result is
    // none.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Application::dataPath()) / folder, ec)) {
        // Just the last extension is dropped: "Icon.tar.gz" has the stem "Icon.tar" and does not
        // answer to "Icon".
        const std::filesystem::path name = entry.path().filename();
        if (name.stem() == stem) found.push_back(name.string());
    }
    // Directory order is unspecified; sorting makes the choice repeatable.
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        const std::string path = folder.empty() ? name : folder + "/" + name;
        // Resources refuses what would leave the data folder and what is no regular file.
        if (auto bytes = Resources::LoadBytes(path)) return ContentAsset::Create(path, std::move(*bytes));
    }
    return nullptr;
}

std::string ContentResources::RemoveExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/Icon" stays whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace engine
