// Bundle names, archives, manifests and the content tool's folder layout.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleBuilder.h"
#include "engine/content/ContentName.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::BundleArchive;
using engine::ContentName;

// The iterators don't convert to bytes, so the braces pick the range constructor rather than a
// two-element list. Zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ContentNameTest, RefusesNamesThatCouldLeaveTheirFolder) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Refused are absolute paths, empty, '.' or '..' segments, a trailing slash, backslashes,
    // colons, control characters and overlong names. The name with a zero byte needs its explicit
    // length: built from a plain literal it would stop at the zero and become the acceptable name
    // "a".
    const Case cases[] = {
        {"ui", true},
        {"ui/Icon.png", true},
        {"a.b/c_d-e~", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../b", false},
        {"a//b", false},
        {"a/", false},
        {"./a", false},
        {"a\\b", false},
        {"c:x", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {std::string(513, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentName::IsSafe(c.name), c.safe) << c.name;
    // The slash stays as the path separator, while the percent sign is itself escaped, so that
    // decoding gives back the original name.
    EXPECT_EQ(ContentName::EncodeForUrl("ui/a b%?#"), "ui/a%20b%25%3F%23");
}

// Equal entries must give equal bytes because a bundle's hash is computed over the whole archive.
// Anything that varied between runs, such as a timestamp, would give unchanged content a new
// version.
TEST(BundleArchiveTest, RoundTripIsReproducible) {
    BundleArchive::Entries entries{{"a.txt", Bytes("alpha")}, {"dir/b.bin", {0, 1, 2}}, {"empty", {}}};
    std::string error;
    auto first = BundleArchive::Write(entries, error);
    auto second = BundleArchive::Write(entries, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(*first, *second);
    auto read = BundleArchive::Read(*first, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, entries);

    // Unsafe names are refused on writing as well as on reading, so the tool can't produce an
    // archive that its own reader rejects.
    EXPECT_FALSE(BundleArchive::Write({{"../up", {}}}, error));
    EXPECT_NE(error.find("unsafe"), std::string::npos);
}

TEST(BundleArchiveTest, NamesBeyondAsciiWriteAndReadBackAndIllFormedNamesAreRefused) {
    BundleArchive::Entries entries{{"카드/뒷면.txt", Bytes("back")}, {"a.txt", Bytes("alpha")}};
    std::string error;
    auto written = BundleArchive::Write(entries, error);
    ASSERT_TRUE(written) << error;
    auto read = BundleArchive::Read(*written, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, entries);

    // The byte 0xFF never occurs in well-formed UTF-8, so this name is refused for its encoding
    // and not for its path.
    EXPECT_FALSE(BundleArchive::Write({{"a\xff.txt", {}}}, error));
    EXPECT_NE(error.find("unsafe"), std::string::npos);
}

// An archive written outside the tool, with whatever names a hostile server might send.
std::vector<std::uint8_t> RawTar(const std::vector<std::pair<std::string, std::string>>& files) {
    // A fixed 65536-byte buffer is enough for the tiny files used here: each takes a 512-byte
    // header plus its data rounded up to 512. Larger bodies would need a larger buffer.
    std::vector<std::uint8_t> out(1 << 16);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    archive_write_open_memory(a, out.data(), out.size(), &used);
    for (auto& [name, body] : files) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        // The size has to be set before the header is written, since a tar header carries the
        // length of the data that follows.
        archive_entry_set_size(e, static_cast<la_int64_t>(body.size()));
        archive_write_header(a, e);
        archive_write_data(a, body.data(), body.size());
        archive_entry_free(e);
    }
    // Closing writes the end of the archive, so used is final only after this, and the buffer may
    // be cut to it only then.
    archive_write_close(a);
    archive_write_free(a);
    out.resize(used);
    return out;
}

TEST(BundleArchiveTest, ReadRefusesUnsafeRepeatedOrOversizedEntries) {
    std::string error;
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"../../evil", "x"}}), error));
    EXPECT_NE(error.find("unsafe"), std::string::npos);
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"/abs", "x"}}), error));
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"a\xff\xfe.txt", "x"}}), error));
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"a", "x"}, {"a", "y"}}), error));
    EXPECT_NE(error.find("repeats"), std::string::npos);
    BundleArchive::Limits limits;
    // The limit applies to the sum: 3 and 2 bytes each fit within 4, but together they make 5.
    limits.maxTotalBytes = 4;
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"a", "xyz"}, {"b", "xy"}}), error, limits));
    // Resetting the limits first makes sure that the entry count alone causes the next refusal.
    limits = {};
    limits.maxEntries = 1;
    EXPECT_FALSE(BundleArchive::Read(RawTar({{"a", "x"}, {"b", "y"}}), error, limits));
    EXPECT_FALSE(
        BundleArchive::Read(Bytes("this is no archive at all, not even close to one........"), error));
    EXPECT_FALSE(error.empty());
}

TEST(AssetBundleTest, MakesTypedAssetsAndListsScenes) {
    // The first entry starts with a UTF-8 byte order mark, which the text asset must drop to give
    // "hello". The last escape ends before the h only because h is no hex digit.
    BundleArchive::Entries entries{{"t.txt", Bytes("\xEF\xBB\xBFhello")},
                                   {"card.template", Bytes(R"({"template":"Card"})")},
                                   {"bad.template", Bytes("not json")},
                                   {"scenes/Game.scene", Bytes("{}")},
                                   {"scenes/x/Deep.scene", Bytes("{}")}};
    engine::AssetBundle bundle("b", entries);
    auto text = bundle.LoadAsset("t.txt");
    ASSERT_TRUE(dynamic_cast<engine::TextAsset*>(text.get()));
    EXPECT_EQ(static_cast<engine::TextAsset*>(text.get())->text(), "hello");
    auto card = bundle.LoadAsset("card.template");
    ASSERT_TRUE(dynamic_cast<engine::TemplateAsset*>(card.get()));
    EXPECT_EQ(static_cast<engine::TemplateAsset*>(card.get())->templateName(), "Card");
    // A template that doesn't parse is still returned, as plain text, so a null result is left to
    // mean that the name is missing.
    EXPECT_TRUE(dynamic_cast<engine::TextAsset*>(bundle.LoadAsset("bad.template").get()));
    EXPECT_EQ(bundle.LoadAsset("missing"), nullptr);
    EXPECT_TRUE(bundle.HasScene("Game"));
    EXPECT_FALSE(bundle.HasScene(""));
    // Only files directly inside scenes/ count, so scenes/x/Deep.scene isn't listed.
    EXPECT_EQ(bundle.sceneNames(), std::vector<std::string>{"Game"});
}

// Source and output are separate folders, so a second build in the same test doesn't pick up the
// first one's output as content.
class BundleBuilderTest : public ::testing::Test {
protected:
    testing_support::TempFolder source;
    testing_support::TempFolder output;
};

TEST_F(BundleBuilderTest, WritesBundlesManifestAndDescriptions) {
    source.Write("base/shared.txt", "shared");
    source.Write("fonts/font.txt", "font");
    // Each top-level source folder becomes a bundle, and bundle.json only describes it. Here game
    // needs fonts and fonts needs base, so game has one direct dependency but two in all.
    source.Write("fonts/bundle.json", R"({"dependencies":["base"]})");
    source.Write("game/scenes/Game.scene", "{}");
    source.Write("game/bundle.json", R"({"dependencies":["fonts"],"preload":true,"streaming":true})");
    engine::BundleBuilder::Options options;
    options.indexBundleName = "index";
    const auto result = engine::BundleBuilder::Build(source.path(), output.path(), options);
    ASSERT_TRUE(result.ok) << result.error;

    const auto& manifest = result.manifest;
    EXPECT_EQ(manifest.GetAllAssetBundles(), (std::vector<std::string>{"base", "fonts", "game", "index"}));
    EXPECT_EQ(manifest.GetDirectDependencies("game"), std::vector<std::string>{"fonts"});
    EXPECT_EQ(manifest.GetAllDependencies("game"), (std::vector<std::string>{"base", "fonts"}));
    const std::string gameBytes = output.Read("Standalones/game");
    // The hash covers the archive file exactly as written to disk, which is what a downloader
    // receives.
    EXPECT_EQ(manifest.GetAssetBundleHash("game"), engine::Hash128::Compute(gameBytes));

    // The manifest bundle carries the same manifest.
    std::string error;
    // The manifest's bundle is named after the output folder it lies in.
    const std::string manifestBytes = output.Read("Standalones/Standalones");
    auto bundle = engine::AssetBundle::FromBytes("Standalones", Bytes(manifestBytes), error);
    ASSERT_TRUE(bundle) << error;
    auto text = bundle->LoadAsset(engine::BundleManifest::ENTRY_NAME);
    auto read = engine::BundleManifest::FromJson(static_cast<engine::TextAsset&>(*text).text());
    ASSERT_TRUE(read);
    // Comparing the full dependency list checks that the links between the other bundles also
    // survive the JSON round trip, not just game's own entry.
    EXPECT_EQ(read->GetAllDependencies("game"), manifest.GetAllDependencies("game"));
    EXPECT_EQ(read->GetAssetBundleHash("base"), manifest.GetAssetBundleHash("base"));

    auto info = nlohmann::json::parse(output.Read("Standalones/BundleInfo.txt"));
    EXPECT_EQ(info["game"]["preload"], true);
    // The size is the length of the archive file, not the sum of the unpacked contents.
    EXPECT_EQ(info["game"]["size"], gameBytes.size());
    EXPECT_EQ(info["base"]["preload"], false);
    auto list = nlohmann::json::parse(output.Read("Standalones/BundleListInfo.txt"));
    EXPECT_EQ(list["streamingBundleList"], nlohmann::json::array({"game"}));
    auto indexBundle =
        engine::AssetBundle::FromBytes("index", Bytes(output.Read("Standalones/index")), error);
    ASSERT_TRUE(indexBundle);
    // The index maps a source path to its bundle and to the name inside it, so fonts/font.txt is
    // found as font.txt in fonts.
    auto index = nlohmann::json::parse(
        static_cast<engine::TextAsset&>(*indexBundle->LoadAsset("AssetInfo.txt")).text());
    EXPECT_EQ(index["fonts/font.txt"]["bundleName"], "fonts");
    EXPECT_EQ(index["fonts/font.txt"]["managedName"], "font.txt");
    EXPECT_FALSE(index.contains("fonts/bundle.json"));
}

TEST_F(BundleBuilderTest, RefusesCyclesAndUnknownDependencies) {
    source.Write("a/x", "1");
    source.Write("a/bundle.json", R"({"dependencies":["b"]})");
    source.Write("b/y", "2");
    source.Write("b/bundle.json", R"({"dependencies":["a"]})");
    auto result = engine::BundleBuilder::Build(source.path(), output.path(), {});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cycle"), std::string::npos);
    // Overwriting b's description removes the cycle, leaving a to b to nowhere, so the second
    // build can fail only on the missing bundle.
    source.Write("b/bundle.json", R"({"dependencies":["nowhere"]})");
    result = engine::BundleBuilder::Build(source.path(), output.path(), {});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("unknown bundle 'nowhere'"), std::string::npos);
}

}  // namespace
