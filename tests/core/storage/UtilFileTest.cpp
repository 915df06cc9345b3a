#include <gtest/gtest.h>

#include <cstdint>

#include "core/storage/UtilFile.h"

using Zendra::UtilFile;

TEST(UtilFileTest, FileLengthToString) {
    const struct {
        std::int64_t length;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {-5, "-5 Bytes"},
        {-5000000, "-5000000 Bytes"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1024 KB"},
        {1024 * 1024, "1 MB"},
        {1024 * 1024 * 5 / 2, "2.5 MB"},
        {1024LL * 1024 * 1024, "1 GB"},
        {1024LL * 1024 * 1024 * 9 / 4, "2.25 GB"},
        {1024LL * 1024 * 1024 * 1024, "1 TB"},
        {1024LL * 1024 * 1024 * 1024 * 2048, "2048 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilFile::FileLengthToString(c.length), c.text) << c.length;
}

#include "engine/text/JsonRecord.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

struct SavedOptions {
    int volume = 5;
    std::string name = "none";
};
JSON_FIELDS(SavedOptions, volume, name)

TEST(UtilFileJsonTest, ObjectsTravelThroughJsonFiles) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "options.json").string();
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));  // missing file
    ASSERT_TRUE(Zendra::UtilFile::SaveObjectToJson(SavedOptions{7, "자동"}, path, true));
    auto loaded = Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->volume, 7);
    EXPECT_EQ(loaded->name, "자동");
    std::string error;
    engine::AtomicFile::Replace(path, std::string_view("\xEF\xBB\xBF{\"volume\": 3}"), error);
    EXPECT_EQ(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path)->name, "none");  // absent keeps default
    engine::AtomicFile::Replace(path, std::string_view("not json"), error);
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));
    engine::AtomicFile::Replace(path, std::string_view(" null\n"), error);
    testing_support::LogCapture log;
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));
    EXPECT_TRUE(log.Contains("failed read json data"));
    EXPECT_FALSE(Zendra::UtilFile::SaveObjectToJson(SavedOptions{}, (folder.path() / "no" / "x.json").string(), false));
}

}  // namespace
