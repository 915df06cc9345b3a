/*
 * Replaces a file in a temporary folder and reads it back, checking that the new content arrives
 * whole or the old content stays.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

// Binary mode returns the bytes as they are on disk; a file that cannot be opened gives an empty
// string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(AtomicFileTest, ReplacesWholeOrLeavesTheOldFileAndNoTemporary) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "save.dat";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Replace(path, std::string_view("first"), error));
    ASSERT_TRUE(engine::AtomicFile::Replace(path, std::string_view("second"), error, true));
    EXPECT_EQ(Read(path), "second");
    // A temporary that cannot be made fails the replacement and keeps the old content.
    std::filesystem::create_directories(folder.path() / "save.dat.tmp" / "blocker");
    EXPECT_FALSE(engine::AtomicFile::Replace(path, std::string_view("third"), error));
    EXPECT_NE(error.find("save.dat.tmp"), std::string::npos);
    EXPECT_EQ(Read(path), "second");
    EXPECT_FALSE(engine::AtomicFile::Replace(folder.path() / "missing" / "x.dat", std::string_view("x"), error));
    // The two entries are save.dat and the blocking folder, so neither a leftover temporary nor
    // the missing folder was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

}  // namespace
