/*
 * Packs each folder directly under the source into one reproducible archive and writes the
 * archives, a manifest and two JSON descriptions for one platform. Build first gathers the files
 * and settings in memory, then adds the optional index bundle, resolves dependencies, and only
 * then touches the output folder, so bad names, settings or dependencies leave the output as it
 * was. The bundles sit in a map keyed by name, and that order carries through to the manifest and
 * the descriptions. The first failure ends the build with its message in the result.
 */
#include "engine/content/BundleBuilder.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/content/BundleArchive.h"
#include "engine/content/ContentName.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// What is gathered for one bundle before packing. The dependency names are kept as the settings
// give them and are first checked against the known bundles when the closure is built.
struct Source {
    BundleArchive::Entries entries;
    std::vector<std::string> dependencies;
    bool preload = false;
    bool streaming = false;
};

// Bitwise CRC-32 with the reflected polynomial, starting from all ones and inverted at the end; an
// empty input gives ~0xffffffff = 0.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // The mask 0 - (crc & 1) is 0 for an even crc and 0xffffffff for an odd one, so the
        // polynomial is mixed in only when the bit shifted out is 1, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Fills only the fields the settings name, so an absent key keeps its default. On failure `source`
// may be partly filled, which is harmless because Build then gives up.
bool ReadSettings(const std::vector<std::uint8_t>& bytes, Source& source, std::string& error) {
    // With exceptions off, malformed or empty text yields a discarded value, which is no object
    // and so fails the next check.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) return (error = "malformed settings"), false;
    if (json.contains("dependencies")) {
        if (!json["dependencies"].is_array()) return (error = "dependencies is no list"), false;
        for (const auto& name : json["dependencies"]) {
            if (!name.is_string()) return (error = "a dependency is no name"), false;
            source.dependencies.push_back(name.get<std::string>());
        }
    }
    for (auto [key, flag] :
         {std::pair{"preload", &source.preload}, std::pair{"streaming", &source.streaming}}) {
        if (!json.contains(key)) continue;
        if (!json[key].is_boolean()) return (error = std::string(key) + " is no flag"), false;
        *flag = json[key].get<bool>();
    }
    return true;
}

}  // namespace

BundleBuilder::Result BundleBuilder::Build(const fs::path& source, const fs::path& output,
                                           const Options& options) {
    Result result;
    // Sets the error and returns a copy of the result with `ok` still false, so a failing step can
    // be a single return statement.
    auto fail = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };
    // The platform name serves as the output folder and as the manifest bundle's file name inside
    // it, so it must be a single segment.
    if (!ContentName::IsSafe(options.platform) || options.platform.find('/') != std::string::npos)
        return fail("unsafe platform name '" + options.platform + "'");
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return fail("no source folder " + source.string());

    std::map<std::string, Source> sources;
    for (const fs::directory_entry& folder : fs::directory_iterator(source, ec)) {
        // is_directory follows links, so a linked folder needs the second test to be left out.
        // Loose files beside the folders are skipped too.
        if (!folder.is_directory() || folder.is_symlink()) continue;
        const std::string name = folder.path().filename().string();
        if (!ContentName::IsSafe(name)) return fail("unsafe bundle name '" + name + "'");
        // Creates the record even when the folder turns out to be empty, so an empty folder still
        // becomes a bundle.
        Source& bundle = sources[name];
        // Stepping with increment(ec) reports a failure through `ec` instead of throwing; the
        // check after the loop turns it into an error, so a half-listed folder is not packed.
        for (auto it = fs::recursive_directory_iterator(folder.path(), ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file() || it->is_symlink()) continue;
            // The generic form uses "/" on every platform; native Windows separators would be
            // refused by IsSafe.
            const std::string path = fs::relative(it->path(), folder.path()).generic_string();
            std::vector<std::uint8_t> bytes;
            if (!ReadFile(it->path(), bytes)) return fail("cannot read " + it->path().string());
            // Matches only the file at the top of the bundle's folder: "sub/bundle.json" is packed
            // like any other asset.
            if (path == SETTINGS_FILE) {
                std::string error;
                if (!ReadSettings(bytes, bundle, error)) return fail(name + "/" + path + ": " + error);
                continue;
            }
            if (!ContentName::IsSafe(path)) return fail("unsafe asset name '" + path + "' in " + name);
            bundle.entries.emplace(path, std::move(bytes));
        }
        if (ec) return fail("cannot list " + folder.path().string() + ": " + ec.message());
    }
    if (ec) return fail("cannot list " + source.string() + ": " + ec.message());

    if (!options.indexBundleName.empty()) {
        if (!ContentName::IsSafe(options.indexBundleName) || !ContentName::IsSafe(options.indexFileName))
            return fail("unsafe index name");
        if (sources.count(options.indexBundleName))
            return fail("the index bundle's name is taken by a folder");
        // Built before the index bundle joins `sources`, so the index does not list itself. File
        // "a.png" in folder "ui" gets the key "ui/a.png".
        nlohmann::ordered_json index = nlohmann::ordered_json::object();
        for (const auto& [name, bundle] : sources)
            for (const auto& entry : bundle.entries)
                index[name + "/" + entry.first] = {
                    {"bundleName", name}, {"assetPath", entry.first}, {"managedName", entry.first}};
        const std::string text = index.dump(2);
        sources[options.indexBundleName].entries.emplace(options.indexFileName,
                                                         std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // Comes after the index bundle is added so that its name is covered too; a clash would make
    // the manifest bundle overwrite that bundle's file.
    if (sources.count(options.platform)) return fail("a bundle is named like the platform");

    // All dependencies: the closure of the direct ones, in the manifest's (name) order; a cycle fails.
    std::map<std::string, std::set<std::string>> closure;
    std::set<std::string> visiting;
    // Depth-first walk that stores a bundle's closure once its dependencies are finished. With a
    // -> b -> c, c gets {}, b gets {c} and a gets {b, c}.
    std::function<bool(const std::string&)> collect = [&](const std::string& name) {
        // A finished bundle returns here, so one shared by two others is walked once and is not
        // mistaken for a cycle.
        if (closure.count(name)) return true;
        // `visiting` holds the names on the current path; meeting one again means the path leads
        // back to itself.
        if (!visiting.insert(name).second)
            return (result.error = "dependency cycle through '" + name + "'"), false;
        std::set<std::string> all;
        for (const std::string& dependency : sources[name].dependencies) {
            if (!sources.count(dependency) || dependency == name)
                return (result.error = "'" + name + "' depends on unknown bundle '" + dependency + "'"),
                       false;
            if (!collect(dependency)) return false;
            all.insert(dependency);
            all.insert(closure[dependency].begin(), closure[dependency].end());
        }
        visiting.erase(name);
        closure[name] = std::move(all);
        return true;
    };
    for (const auto& entry : sources)
        if (!collect(entry.first)) return result;

    const fs::path folder = output / options.platform;
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());
    // Replaces one file in the platform folder and records a failure in the result, so callers can
    // return `result` directly.
    auto write = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
        std::string error;
        if (!AtomicFile::Replace(folder / name, bytes, error))
            result.error = "cannot write " + name + ": " + error;
        return result.error.empty();
    };

    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    nlohmann::ordered_json streaming = nlohmann::ordered_json::array();
    for (const auto& [name, bundle] : sources) {
        std::string error;
        auto bytes = BundleArchive::Write(bundle.entries, error);
        if (!bytes) return fail(name + ": " + error);
        if (!write(name, *bytes)) return result;
        // The hash covers the packed bytes exactly as written. Settings are not packed, so
        // changing only a preload flag leaves the hash alone.
        BundleManifest::Bundle record{name, Hash128::Compute(*bytes), bundle.dependencies, {}};
        // Walking `sources` rather than the closure's own set ties allDependencies to the
        // manifest's order.
        for (const auto& other : sources)
            if (closure[name].count(other.first)) record.allDependencies.push_back(other.first);
        result.manifest.Add(std::move(record));
        result.sizes[name] = bytes->size();
        info[name] = {
            {"name", name}, {"preload", bundle.preload}, {"size", bytes->size()}, {"crc", Crc32(*bytes)}};
        if (bundle.streaming) streaming.push_back(name);
    }

    std::string error;
    const std::string manifestText = result.manifest.ToJson();
    BundleArchive::Entries manifestEntries;
    manifestEntries.emplace(BundleManifest::ENTRY_NAME,
                            std::vector<std::uint8_t>(manifestText.begin(), manifestText.end()));
    auto manifestBundle = BundleArchive::Write(manifestEntries, error);
    if (!manifestBundle) return fail(error);
    const std::string infoText = info.dump(2);
    const std::string listText = nlohmann::ordered_json{{"streamingBundleList", streaming}}.dump(2);
    // The manifest goes out after the bundles it lists, so a failed bundle write leaves no new
    // manifest naming it. The || chain stops at the first failed write.
    if (!write(options.platform, *manifestBundle) ||
        !write(BUNDLE_INFO_FILE,
               std::span(reinterpret_cast<const std::uint8_t*>(infoText.data()), infoText.size())) ||
        !write(BUNDLE_LIST_INFO_FILE,
               std::span(reinterpret_cast<const std::uint8_t*>(listText.data()), listText.size())))
        return result;
    result.ok = true;
    return result;
}

}  // namespace engine
