#include <gtest/gtest.h>

#include <cstdint>

#include "core/UtilFile.h"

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
