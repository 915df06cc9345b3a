/*
 * Checks that values written by Serializer come back equal from a path, a byte span or a stream,
 * and that failures are reported by return value. A failed read gives the caller's default and
 * logs one line; a failed write gives false, logs nothing and leaves the existing file alone. The
 * fixture gives each test its own folder and gathers the log lines in m_lines, so an empty m_lines
 * stands for a silent run. Tests that expect several failures clear it in between or count
 * upwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/storage/Serializer.h"
#include "engine/Log.h"
#include "engine/serialization/BinaryNames.h"

using Zendra::Serializer;

namespace {

// A record that can be serialised because it describes itself through binaryClass. The defaulted
// comparison lets the tests compare whole records.
struct Score {
    int m_iTotalWin = 0;
    long m_iTotalEarnMoney = 0;
    bool operator==(const Score&) const = default;

    // Built once, on the first call, and returned by reference afterwards. A field takes part by
    // being listed here with its stored name, so a new field needs a Member line as well.
    static const engine::BinaryClass<Score>& binaryClass() {
        static const auto description = engine::BinaryClass<Score>("Score", engine::BinaryNames::GameLibrary)
                                            .Member("m_iTotalWin", &Score::m_iTotalWin)
                                            .Member("m_iTotalEarnMoney", &Score::m_iTotalEarnMoney);
        return description;
    }
};

// Not serialisable: no description and no surrogate.
struct Opaque {
    int value = 0;
};

class SerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests do not meet in the same files.
        // Removing the folder first clears what an interrupted run may have left.
        m_folder = std::filesystem::temp_directory_path() /
                   ("serializer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // Keeps lines of every level, as the level is ignored; a mere warning would also fail a
        // check for an empty m_lines.
        m_previousSink = engine::Log::SetSink([this](engine::LogLevel, const std::string& text) { m_lines.push_back(text); });
    }
    // The sink holds this fixture's address, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override {
        engine::Log::SetSink(m_previousSink);
        std::filesystem::remove_all(m_folder);
    }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives
    // an empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
    engine::Log::Sink m_previousSink;
    std::vector<std::string> m_lines;
};

}  // namespace

TEST_F(SerializerTest, FileAndItsBytesReadBackEqual) {
    const std::string path = PathOf("score.bytes");
    // 3400000000 is above the 32-bit range, so a field cut to 32 bits would not compare equal.
    const Score score{12, 3400000000};
    ASSERT_TRUE(Serializer::Serialize(path, score));
    EXPECT_EQ(Serializer::DeSerialize(path, nullptr, Score{}), score);

    const std::string contents = Contents(path);
    const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
    // The same bytes pass through the span and stream overloads, so all three ways of reading must
    // agree on one format.
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), nullptr, Score{}), score);
    std::istringstream stream(contents);
    EXPECT_EQ(Serializer::DeSerialize(stream, nullptr, Score{}), score);

    const std::vector<std::string> codes{"A1", "쿠폰"};
    ASSERT_TRUE(Serializer::Serialize(path, codes));
    EXPECT_EQ(Serializer::DeSerialize(path, nullptr, std::vector<std::string>{}), codes);
    EXPECT_TRUE(m_lines.empty());
}

// Graphs written one after another to one stream come back one per call, each leaving the next in place.
TEST_F(SerializerTest, StreamReadsOneGraphPerCall) {
    std::vector<std::uint8_t> first, second;
    // Uses the formatter directly to get each graph's exact bytes; first.size() is needed below as
    // the expected stream position.
    ASSERT_TRUE(engine::BinaryFormatter().Serialize(Score{1, 2}, first));
    ASSERT_TRUE(engine::BinaryFormatter().Serialize(std::vector<std::string>{"a", "b"}, second));
    std::string contents(first.begin(), first.end());
    contents.append(second.begin(), second.end());
    contents += "tail";
    std::istringstream stream(contents);

    EXPECT_EQ(Serializer::DeSerialize(stream, nullptr, Score{}), (Score{1, 2}));
    // The reader must stop exactly at the graph's end. If it took bytes ahead, the list behind it
    // would start in the wrong place.
    EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), first.size());
    EXPECT_EQ(Serializer::DeSerialize(stream, nullptr, std::vector<std::string>{}),
              (std::vector<std::string>{"a", "b"}));
    std::string rest;
    // "tail" has no line break, so getline reads up to the end and leaves the stream at end of
    // file for the last read below.
    EXPECT_TRUE(std::getline(stream, rest));
    EXPECT_EQ(rest, "tail");
    EXPECT_TRUE(m_lines.empty());

    // Past the last graph there is nothing to read: the default and an error line.
    const Score fallback{-1, -1};
    EXPECT_EQ(Serializer::DeSerialize(stream, nullptr, fallback), fallback);
    EXPECT_EQ(m_lines.size(), 1u);
}

TEST_F(SerializerTest, BadInputGivesTheDefaultAndAnErrorLine) {
    // Differs from Score{}, so a result of -1, -1 can only be the default passed in, not a blank
    // record.
    const Score fallback{-1, -1};
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> garbled{0x00, 0x01, 0x02, 0xFF, 0x7F};
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(empty), nullptr, fallback), fallback);
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(garbled), nullptr, fallback), fallback);
    ASSERT_EQ(m_lines.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix check. The line then
    // names its source: "Stream = " for bytes, "file path = " for a path.
    EXPECT_EQ(m_lines[0].rfind("DeSerialize Error!! \n", 0), 0u) << m_lines[0];
    EXPECT_NE(m_lines[0].find(" \nStream = "), std::string::npos) << m_lines[0];

    m_lines.clear();
    const std::string missing = PathOf("missing.bytes");
    EXPECT_EQ(Serializer::DeSerialize(missing, nullptr, fallback), fallback);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_NE(m_lines[0].find(" \nfile path = " + missing), std::string::npos) << m_lines[0];

    // A file holding another shape: a list is not a record.
    m_lines.clear();
    const std::string list = PathOf("list.bytes");
    // The file itself is valid, so the failure comes from the type and not from damaged bytes.
    ASSERT_TRUE(Serializer::Serialize(list, std::vector<int>{1, 2}));
    EXPECT_EQ(Serializer::DeSerialize(list, nullptr, fallback), fallback);
    EXPECT_EQ(m_lines.size(), 1u);
}

// A value that cannot be serialised must not cost the file its earlier content.
TEST_F(SerializerTest, FailedWriteKeepsTheFile) {
    const std::string path = PathOf("score.bytes");
    ASSERT_TRUE(Serializer::Serialize(path, Score{5, 6}));
    const std::string before = Contents(path);

    // Opaque compiles but is refused at run time, and the refusal must come before the old content
    // is lost.
    EXPECT_FALSE(Serializer::Serialize(path, Opaque{}));
    EXPECT_EQ(Contents(path), before);
    // Missing parent folders are not created; the write just fails.
    EXPECT_FALSE(Serializer::Serialize(PathOf("no/such/folder/x.bytes"), Score{}));
    // No temporary file may remain beside the target after the refused write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(SerializerTest, TablesWriteAndReadAsMaps) {
    const std::string path = PathOf("table.bytes");
    // Covers a negative number and one above 32 bits inside the table's values.
    const std::map<int, Score> table{{1, {3, 4}}, {20, {-5, 6000000000}}};
    ASSERT_TRUE(Serializer::Serialize(path, table));
    EXPECT_EQ(Serializer::DeSerialize(path, nullptr, std::map<int, Score>{}), table);
    const std::string contents = Contents(path);
    const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), nullptr, std::map<int, Score>{}), table);

    const std::map<std::string, int> names{{"pi", 1}, {"쌍피", 2}};
    ASSERT_TRUE(Serializer::Serialize(path, names));
    std::istringstream stream(Contents(path));
    EXPECT_EQ(Serializer::DeSerialize(stream, nullptr, std::map<std::string, int>{}), names);
    EXPECT_TRUE(m_lines.empty());

    // A list where a table is expected, or a table of other types: the default and an error line.
    const std::map<std::string, int> fallback{{"default", 0}};
    ASSERT_TRUE(Serializer::Serialize(path, std::vector<std::string>{"pi", "1"}));
    EXPECT_EQ(Serializer::DeSerialize(path, nullptr, fallback), fallback);
    ASSERT_EQ(m_lines.size(), 1u);
    // The message names the expected type in its .NET spelling, where `2 stands for two type
    // parameters.
    EXPECT_NE(m_lines[0].find("Dictionary`2"), std::string::npos) << m_lines[0];
    // Still a table, but from int to Score: the key and value types have to match too, not just
    // the container.
    ASSERT_TRUE(Serializer::Serialize(path, table));
    EXPECT_EQ(Serializer::DeSerialize(path, nullptr, fallback), fallback);
    EXPECT_EQ(m_lines.size(), 2u);

    // Values that cannot be serialised leave the file as it was.
    const std::string before = Contents(path);
    EXPECT_FALSE(Serializer::Serialize(path, std::map<int, Opaque>{{1, {}}}));
    EXPECT_EQ(Contents(path), before);
}
