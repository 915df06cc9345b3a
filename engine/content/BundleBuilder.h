#pragma once
// Builds one platform's content from a folder tree: every folder directly under the source is a bundle
// named after it, holding the files below it by their relative paths. A folder's "bundle.json" (not
// packed) may give {"dependencies": [...], "preload": bool, "streaming": bool}. Written to
// <output>/<platform>/: each bundle, the manifest bundle named after the platform, "BundleInfo.txt"
// (sizes and preload flags) and "BundleListInfo.txt" (the bundles that ship in the application), and,
// when asked, an index bundle naming every asset by its path.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/content/BundleManifest.h"

namespace engine {

class BundleBuilder {
public:
    struct Options {
        std::string platform = "Standalones";
        // When set: one more bundle of this name holding `indexFileName`, a JSON object that maps
        // "<bundle>/<path>" to {"bundleName", "assetPath", "managedName": <path>} for every asset.
        std::string indexBundleName;
        std::string indexFileName = "AssetInfo.txt";
    };

    struct Result {
        bool ok = false;
        std::string error;
        BundleManifest manifest;
        std::map<std::string, std::uint64_t> sizes;
    };

    static constexpr const char* SETTINGS_FILE = "bundle.json";
    static constexpr const char* BUNDLE_INFO_FILE = "BundleInfo.txt";
    static constexpr const char* BUNDLE_LIST_INFO_FILE = "BundleListInfo.txt";

    static Result Build(const std::filesystem::path& source, const std::filesystem::path& output,
                        const Options& options);
};

}  // namespace engine
