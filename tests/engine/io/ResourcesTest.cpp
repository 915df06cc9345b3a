/*
 * Checks that resource names resolve only inside the data folder, using real files and symbolic
 * links. The fixture fills two temporary folders, links names in the first to targets in the
 * second and points the process-wide data path at the first. The tests then ask for names through
 * the byte, text, existence and full-path calls. A refused name and a missing one give the same
 * empty answer, so the captured log is what tells them apart.
 */
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// A data folder with plain files, a link inside it and links that lead out of it.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        data.Write("a.txt", "alpha");
        // The s suffix keeps the leading zero byte, which would end the text if it were read as a
        // C string.
        data.Write("sub/b.bin", "\0\x01\xFF"s);
        data.Write("bom.txt", "\xEF\xBB\xBFtext \xEF\xBB\xBF kept");
        data.Write("bad.txt", "a\xFFz");
        outside.Write("secret.txt", "secret");
        fs::create_symlink(data / "a.txt", data / "inlink");
        fs::create_symlink(outside / "secret.txt", data / "out");
        fs::create_symlink(outside.path(), data / "dirlink");
        // A relative link is resolved from the folder that holds it, so this one leads out through
        // the parent that both temporary folders share.
        fs::create_symlink("../" + outside.path().filename().string() + "/secret.txt", data / "relout");
        fs::create_symlink(outside / "nothing", data / "dangling");
        Application::SetDataPath(data.path().string());
    }
    // This body runs before the members are destroyed, so the static data path is reset while the
    // folder still exists.
    ~ResourcesTest() override { Application::SetDataPath(""); }

    testing_support::TempFolder data;
    testing_support::TempFolder outside;
    testing_support::LogCapture log;
};

TEST_F(ResourcesTest, ReadsBytesAndTextInsideTheDataFolder) {
    EXPECT_EQ(Resources::LoadBytes("sub/b.bin"), (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_EQ(Resources::LoadText("a.txt"), "alpha");
    EXPECT_EQ(Resources::LoadText("./sub/../a.txt"), std::nullopt);  // ".." is refused even when it stays inside
    EXPECT_EQ(Resources::LoadText("bom.txt"), "text \xEF\xBB\xBF kept");  // only the leading mark goes
    EXPECT_EQ(Resources::LoadText("bad.txt"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Resources::LoadText("inlink"), "alpha");
    EXPECT_EQ(Resources::FullPath("inlink"), fs::canonical(data / "a.txt").string());
    EXPECT_TRUE(Resources::Exists("./sub/b.bin"));
}

TEST_F(ResourcesTest, ADataFolderReachedThroughALinkWorks) {
    testing_support::TempFolder elsewhere;
    fs::create_symlink(data.path(), elsewhere / "data");
    // The root is itself a link here, so it must be resolved before a resolved file can be found
    // to lie inside it.
    Application::SetDataPath((elsewhere / "data").string());
    EXPECT_EQ(Resources::LoadText("a.txt"), "alpha");
    EXPECT_EQ(Resources::LoadText("out"), std::nullopt);
}

TEST_F(ResourcesTest, PathsThatLeaveTheDataFolderAreRefusedAndLogged) {
    const std::string refused[] = {
        "",
        "/etc/passwd",
        (data / "a.txt").string(),  // absolute even though inside
        "../" + outside.path().filename().string() + "/secret.txt",
        "sub/../../x",
        "out",
        "relout",
        "dirlink/secret.txt",
        "a.txt\0/../../etc/passwd"s,
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::FullPath(path), std::nullopt);
        // Four calls give one error each; clearing the log for each path keeps the count exact.
        EXPECT_EQ(log.Count(LogLevel::Error), 4);
        EXPECT_TRUE(log.Contains("refused"));
    }
}

TEST_F(ResourcesTest, MissingResourcesAndFoldersAreNoneWithoutARefusal) {
    // "dangling" points outside, but its target does not exist, so it counts as missing and not as
    // refused.
    for (const char* path : {"nothing.txt", "sub", "sub/", ".", "dangling"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::FullPath(path), std::nullopt);
    }
    EXPECT_FALSE(log.Contains("refused"));
}

}  // namespace
