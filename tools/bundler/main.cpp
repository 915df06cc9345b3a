// The content tool: builds one platform's bundles, their manifest and description files from a folder
// tree (see engine/content/BundleBuilder.h for the layout).
//
//   gostop_bundler <source folder> <output folder> [--platform NAME] [--index BUNDLE] [--index-file NAME]
#include <cstdio>
#include <string>

#include "engine/content/BundleBuilder.h"

int main(int argc, char** argv) {
    engine::BundleBuilder::Options options;
    std::string paths[2];
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = nullptr;
        if (arg == "--platform")
            value = &options.platform;
        else if (arg == "--index")
            value = &options.indexBundleName;
        else if (arg == "--index-file")
            value = &options.indexFileName;
        if (value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                return 2;
            }
            *value = argv[++i];
        } else if (positional < 2 && !arg.starts_with("--")) {
            paths[positional++] = arg;
        } else {
            positional = 3;
        }
    }
    if (positional != 2) {
        std::fprintf(stderr,
                     "usage: %s <source folder> <output folder> [--platform NAME] [--index BUNDLE] "
                     "[--index-file NAME]\n",
                     argv[0]);
        return 2;
    }
    const auto result = engine::BundleBuilder::Build(paths[0], paths[1], options);
    if (!result.ok) {
        std::fprintf(stderr, "gostop_bundler: %s\n", result.error.c_str());
        return 1;
    }
    for (const auto& [name, size] : result.sizes)
        std::printf("%s %s %llu\n", name.c_str(), result.manifest.GetAssetBundleHash(name).ToString().c_str(),
                    static_cast<unsigned long long>(size));
    return 0;
}
