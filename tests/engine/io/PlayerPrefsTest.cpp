/*
 * Checks how the player's values are kept: what survives a save and a reload, what becomes of a
 * damaged or unreadable file, and how the file's bytes are validated. Setters change memory, Save
 * writes the file, and Reload drops unsaved changes and returns to the file, which stands in for a
 * new process. A damaged file is set aside and the store starts empty, while an unreadable one
 * stays in place and blocks saving until it reads. The failure tests therefore save good values
 * first and reload after causing the failure. The PrefsFile tests work on bytes in memory alone.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::string_literals;

namespace {

class PlayerPrefsTest : public testing_support::PersistentDataTest {
protected:
    // A valid file with one int "kept" = 1, as a previous run would have left it.
    std::string GoodFile() {
        // Clears values left in the store first, so that the returned bytes describe a single
        // entry; the damage table counts on that. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("kept", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        return persistent.Read(PlayerPrefs::FILE_NAME);
    }

    testing_support::LogCapture log;
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndANewProcess) {
    // The s suffix keeps the characters after the embedded NUL, where a plain literal would be
    // cut.
    const std::string awkwardKey = "line\nbreak\0nul 한글"s;
    const std::string awkwardText = "\0multi\r\nline \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\xB4"s;
    const std::string longText(100000, 'x');
    PlayerPrefs::SetInt("int", -123456789);
    PlayerPrefs::SetInt("max", 2147483647);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetFloat("negzero", -0.0f);
    PlayerPrefs::SetString(awkwardKey, awkwardText);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("long", longText);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 5);

    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("int"), -123456789);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. The default of 1
    // makes a lost key fail.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1)));
    EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), awkwardText);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetString("long"), longText);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("line"));  // the key is not cut at its newline or NUL
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnlyAtSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Brings "b" back, because its deletion was not saved; the deletion of "a" was, so that key
    // stays gone.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, AStringSourceIsMadeOncePerSaveOrReadAndDroppedByALaterChange) {
    int made = 0;
    // Each source carries its own copy of the text and raises the shared counter when it runs, so
    // the counter shows when a string is really made.
    const auto source = [&made](std::string text) {
        return [&made, text] {
            ++made;
            return text;
        };
    };
    PlayerPrefs::SetStringSource("boards", source("first"));
    PlayerPrefs::SetStringSource("boards", source("second"));
    EXPECT_TRUE(PlayerPrefs::HasKey("boards"));
    EXPECT_EQ(made, 0) << "nothing is made before the store needs it";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(made, 1) << "only the last source, once";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(made, 1) << "a made string is a plain value";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("boards"), "second");

    PlayerPrefs::SetStringSource("boards", source("read"));
    // The first read makes the string without a save, which takes the counter from 1 to 2.
    EXPECT_EQ(PlayerPrefs::GetString("boards"), "read");
    EXPECT_EQ(made, 2);

    // A later value, a deletion or a reload drops the source unmade.
    const std::function<void()> laterChanges[] = {
        [] { PlayerPrefs::SetString("boards", "set"); },
        [] { PlayerPrefs::DeleteKey("boards"); },
        [] { PlayerPrefs::DeleteAll(); },
        [] { PlayerPrefs::Reload(); },
    };
    for (const auto& change : laterChanges) {
        PlayerPrefs::SetStringSource("boards", source("dropped"));
        // Happens between setting the source and saving, so a source that was not dropped would
        // run in Save and raise the counter above 2.
        change();
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_NE(PlayerPrefs::GetString("boards"), "dropped");
    }
    EXPECT_EQ(made, 2);
}

// A source may take a lock that a writer of the store holds while it sets the source.
TEST_F(PlayerPrefsTest, AStringSourceRunsWithoutTheStoresLock) {
    // The writer holds this mutex while it needs the store's lock, and the source takes the mutex
    // during Save. If Save held the store's lock while running the source, the two threads could
    // wait for each other forever. The source also sets a value itself, which needs the store to
    // be free.
    std::mutex boards;
    PlayerPrefs::SetStringSource("boards", [&boards] {
        std::lock_guard lock(boards);
        PlayerPrefs::SetInt("inside", 1);
        return std::string("made");
    });
    std::thread writer([&boards] {
        std::lock_guard lock(boards);
        PlayerPrefs::SetStringSource("other", [] { return std::string("other"); });
    });
    ASSERT_TRUE(PlayerPrefs::Save());
    writer.join();
    // The writer may have set its source too late for the first save, so a second one after the
    // join is needed before the reload.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("boards"), "made");
    EXPECT_EQ(PlayerPrefs::GetString("other"), "other");
    EXPECT_EQ(PlayerPrefs::GetInt("inside"), 1);
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherGettersGiveTheirDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    PlayerPrefs::SetInt("replaced", 9);
    PlayerPrefs::SetString("replaced", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();  // the type is kept in the file too

    EXPECT_EQ(PlayerPrefs::GetInt("i", 7), 5);
    // Nothing is converted: the int 5 is not read as a float, nor is the text "12" read as an int
    // below.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 7), 7);
    // The later string replaced the int together with its type.
    EXPECT_EQ(PlayerPrefs::GetInt("replaced", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("replaced"), "now text");
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, TheStoreFollowsThePersistentDataFolder) {
    PlayerPrefs::SetInt("here", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    testing_support::TempFolder other;
    Application::SetPersistentDataPath(other.path().string());
    // The store now works on the other folder's file, where this key was never set.
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));
    PlayerPrefs::SetInt("there", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(other.Has(PlayerPrefs::FILE_NAME));

    Application::SetPersistentDataPath(persistent.path().string());
    // Going back reads the first folder's file again; the values of the two folders do not mix.
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("there"));
}

// Saving

TEST_F(PlayerPrefsTest, ASaveLeavesOnlyTheFile) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The second save replaced an existing file, and neither save left its temporary behind.
    EXPECT_EQ(persistent.List(), std::vector<std::string>{PlayerPrefs::FILE_NAME});
}

TEST_F(PlayerPrefsTest, ALeftoverOfACrashedSaveDoesNotHideTheLastGoodState) {
    GoodFile();
    persistent.Write("prefs.dat.tmp", "GSPREFS\n half written");
    PlayerPrefs::Reload();
    // The half-written temporary is ignored on reading, and the next save must get past it and
    // leave nothing of it.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(persistent.Has(PlayerPrefs::DAMAGED_FILE_NAME));

    PlayerPrefs::SetInt("kept", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(persistent.List(), std::vector<std::string>{PlayerPrefs::FILE_NAME});
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheLastGoodFileAndTheValuesInMemory) {
    const std::string good = GoodFile();
    // A folder in the way of the temporary file makes the write fail before the file is replaced.
    std::filesystem::create_directories(persistent / "prefs.dat.tmp/blocker");
    PlayerPrefs::SetInt("kept", 2);
    // The blocking folder is not empty, so a plain remove cannot clear it out of the way either.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("cannot save"));
    EXPECT_EQ(persistent.Read(PlayerPrefs::FILE_NAME), good);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);

    std::filesystem::remove_all(persistent / "prefs.dat.tmp");
    ASSERT_TRUE(PlayerPrefs::Save());  // still unsaved, so written now
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
}

// Damage

std::string WithChecksum(std::string body) {
    // Seals a body with the checksum of all its bytes, least significant byte first: for "abc",
    // 0x352441C2 is added as C2 41 24 35. A test can thus build content that passes the checksum
    // and fails at a later check.
    std::uint32_t crc = PrefsFile::Checksum({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>(crc >> (8 * i)));
    return body;
}

struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    std::string (*make)(const std::string& good);
};

// The offsets follow the layout: 8 bytes of magic, the version from index 8, the entries, and a
// checksum in the last 4 bytes. The byte at size - 6 belongs to the value of "kept", which would
// read as 65537 instead of 1 if the checksum did not catch it. The newer version is sealed again,
// so it is refused for its version and not for its checksum.
const Damage s_damages[] = {
    {"empty", [](const std::string&) { return ""s; }},
    {"bad magic", [](const std::string& g) { return "X" + g.substr(1); }},
    {"payload byte flipped", [](const std::string& g) { auto d = g; d[d.size() - 6] ^= 0x01; return d; }},
    {"checksum byte flipped", [](const std::string& g) { auto d = g; d.back() ^= 0x80; return d; }},
    {"last byte cut", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"cut in half", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"only the magic", [](const std::string& g) { return g.substr(0, 8); }},
    {"text", [](const std::string&) { return "kept=1\n"s; }},
    {"garbage", [](const std::string&) { std::string d; for (int i = 0; i < 300; ++i) d += char(i * 37 + 11); return d; }},
    {"newer version", [](const std::string& g) { auto d = g.substr(0, g.size() - 4); d[8] = 2; return WithChecksum(d); }},
};

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string good = GoodFile();
    for (const Damage& damage : s_damages) {
        SCOPED_TRACE(damage.name);
        const std::string damaged = damage.make(good);
        // Frees the name for this round; otherwise the file would be set aside under a numbered
        // name and the comparison below would read an older one.
        std::filesystem::remove(persistent / PlayerPrefs::DAMAGED_FILE_NAME);
        persistent.Write(PlayerPrefs::FILE_NAME, damaged);
        log.Clear();

        PlayerPrefs::Reload();

        EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_FALSE(persistent.Has(PlayerPrefs::FILE_NAME));
        // Setting aside moves the file with its bytes unchanged.
        EXPECT_EQ(persistent.Read(PlayerPrefs::DAMAGED_FILE_NAME), damaged);

        // The emptied store stays usable, and its next save writes a good file under the normal
        // name.
        PlayerPrefs::SetInt("fresh", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
    }
}

TEST_F(PlayerPrefsTest, AnotherDamagedFileKeepsTheOnesSetAsideBefore) {
    const std::string good = GoodFile();
    // The first damaged file takes the plain name, and later ones take the next free number.
    const std::string names[] = {PlayerPrefs::DAMAGED_FILE_NAME, PlayerPrefs::DAMAGED_FILE_NAME + ".1"s,
                                 PlayerPrefs::DAMAGED_FILE_NAME + ".2"s};
    for (int i = 0; i < 3; ++i) {
        persistent.Write(PlayerPrefs::FILE_NAME, "damaged " + std::to_string(i));
        PlayerPrefs::Reload();
        EXPECT_TRUE(log.Contains("set aside as '" + (persistent / names[i]).string() + "'")) << i;
    }
    // Read after all three rounds, so that a later file written over an earlier one would show.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(persistent.Read(names[i]), "damaged " + std::to_string(i));
    EXPECT_FALSE(persistent.Has(PlayerPrefs::FILE_NAME));
}

// A file that cannot be read holds the player's values still: it must neither read as empty nor be saved
// over, and it is read again until it reads.
struct ReadFailure {
    const char* name;
    bool (*make)(testing_support::TempFolder& folder);  // false: cannot be made here
    // Also called when make returned false, so it has to cope with a failure that was only partly
    // set up.
    void (*mend)(testing_support::TempFolder& folder);
};

std::string s_keptFile;  // the good file while a folder stands in its place
// Descriptors held open to use up the limit; until they are closed, other opens in the process
// fail as well.
std::vector<int> s_heldDescriptors;
// The limit as it was before it was lowered, for mend to put back.
rlimit s_openLimit{};

const ReadFailure s_readFailures[] = {
    {"a folder in its place",
     [](testing_support::TempFolder& f) {
         // Must be read before the file is removed, since mend writes these bytes back.
         s_keptFile = f.Read(PlayerPrefs::FILE_NAME);
         std::filesystem::remove(f / PlayerPrefs::FILE_NAME);
         return std::filesystem::create_directory(f / PlayerPrefs::FILE_NAME);
     },
     [](testing_support::TempFolder& f) {
         std::filesystem::remove(f / PlayerPrefs::FILE_NAME);
         f.Write(PlayerPrefs::FILE_NAME, s_keptFile);
     }},
    {"too many open files",
     [](testing_support::TempFolder&) {
         getrlimit(RLIMIT_NOFILE, &s_openLimit);
         rlimit low = s_openLimit;
         // Lowers the soft limit alone, which a process may raise again up to the hard limit
         // without special rights. A small number also keeps the loop below short.
         low.rlim_cur = 256;
         if (setrlimit(RLIMIT_NOFILE, &low) != 0) return false;
         // Opens until the first failure, and errno then tells whether the limit was really the
         // cause.
         for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) s_heldDescriptors.push_back(fd);
         return errno == EMFILE;
     },
     [](testing_support::TempFolder&) {
         for (int fd : s_heldDescriptors) ::close(fd);
         s_heldDescriptors.clear();
         setrlimit(RLIMIT_NOFILE, &s_openLimit);
     }},
    {"no permission",
     [](testing_support::TempFolder& f) {
         std::filesystem::permissions(f / PlayerPrefs::FILE_NAME, std::filesystem::perms::none);
         return ::geteuid() != 0;  // the superuser reads it anyway
     },
     [](testing_support::TempFolder& f) {
         std::filesystem::permissions(f / PlayerPrefs::FILE_NAME, std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);
     }},
};

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsKeptReadAgainAndNotSavedOver) {
    for (const ReadFailure& failure : s_readFailures) {
        SCOPED_TRACE(failure.name);
        // Each failure starts from the same two values: "kept" is left alone while the file is
        // unreadable, and "dropped" is deleted in that time.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::SetInt("dropped", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string good = persistent.Read(PlayerPrefs::FILE_NAME);
        // A failure that cannot be made here is undone and skipped, so the test still passes on
        // such a machine.
        if (!failure.make(persistent)) {
            failure.mend(persistent);
            continue;
        }
        log.Clear();
        PlayerPrefs::Reload();
        // While the file is unreadable its values are unknown and read as missing, yet new values
        // can be set and read.
        EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
        PlayerPrefs::SetInt("new", 2);
        PlayerPrefs::DeleteKey("dropped");
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
        const bool saved = PlayerPrefs::Save();
        // Mended before the checks, because the comparison below has to read the file itself. The
        // save result is kept in a variable until then.
        failure.mend(persistent);

        EXPECT_FALSE(saved);
        EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the failed read once, the refused save
        EXPECT_TRUE(log.Contains("cannot read"));
        EXPECT_TRUE(log.Contains("not saved"));
        // The refused save left every byte in place.
        EXPECT_EQ(persistent.Read(PlayerPrefs::FILE_NAME), good);
        EXPECT_FALSE(persistent.Has(PlayerPrefs::DAMAGED_FILE_NAME));

        // Once it reads, the changes made meanwhile go over its values and may be saved.
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
        // The file's kept = 1 and dropped = 5, with new = 2 set and "dropped" deleted in the
        // meantime, give kept = 1 and new = 2.
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
    }
}

// Entries that pass the checksum but break the layout: the reader bounds every length by what is left.
// The checksum is the standard CRC-32, so files written by earlier versions keep reading.
TEST(PrefsFileTest, TheChecksumIsTheStandardCrc32) {
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"abc", 0x352441C2u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& [text, crc] : cases)
        EXPECT_EQ(PrefsFile::Checksum({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), crc)
            << text;
}

TEST(PrefsFileTest, WellSealedButMalformedEntriesAreRejected) {
    // Four bytes, least significant first, zeros included: u32(5) is 05 00 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // Magic and version 1, twelve bytes in all. After them come the entry count and then the
    // entries: a type letter, the key length, the key and the value, which for a string is its own
    // length and its bytes.
    const std::string head = "GSPREFS\n"s + u32(1);
    // Each body has one fault. The key length 0xFFFFFFF0 is chosen near the 32-bit limit: the key
    // starts at byte 21, and 21 + 0xFFFFFFF0 wraps to 5 in 32 bits, which would look like a
    // position inside the file.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"count beyond the entries", head + u32(2) + "i" + u32(1) + "k" + u32(5)},
        {"key longer than the file", head + u32(1) + "i" + u32(0xFFFFFFF0) + "k" + u32(5)},
        {"string longer than the file", head + u32(1) + "s" + u32(1) + "k" + u32(1000) + "abc"},
        {"int cut short", head + u32(1) + "i" + u32(1) + "k" + "\x05"},
        {"unknown type", head + u32(1) + "x" + u32(1) + "k" + u32(5)},
        {"repeated key", head + u32(2) + "i" + u32(1) + "k" + u32(5) + "i" + u32(1) + "k" + u32(6)},
        {"bytes after the entries", head + u32(1) + "i" + u32(1) + "k" + u32(5) + "zz"},
    };
    for (const Case& c : cases) {
        // The checksum is right for the faulty body, so a rejection has to come from the checks on
        // the entries.
        const std::string file = WithChecksum(c.body);
        std::string error;
        EXPECT_FALSE(PrefsFile::Decode({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // The same building blocks without a fault must decode; otherwise the cases above could be
    // refused for a mistake in the helpers.
    const std::string valid = WithChecksum(head + u32(1) + "i" + u32(1) + "k" + u32(5));
    std::string error;
    auto entries = PrefsFile::Decode({reinterpret_cast<const std::uint8_t*>(valid.data()), valid.size()}, error);
    ASSERT_TRUE(entries) << error;
    // Also checks the stored type: std::get throws if the entry is not an int.
    EXPECT_EQ(std::get<std::int32_t>(entries->at("k")), 5);
}

TEST_F(PlayerPrefsTest, ValuesMayBeReadAndWrittenFromSeveralThreads) {
    std::vector<std::thread> threads;
    // The thread takes its number by value, as the loop variable changes while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread writes ten keys of its own, so the last value of a key does not
                // depend on how the threads interleave.
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i % 10);
                PlayerPrefs::SetInt(key, i);
                // The results of both reads are ignored; they are there to run alongside the
                // writes and saves of other threads.
                PlayerPrefs::GetInt(key);
                PlayerPrefs::GetString("shared");
                // Saves at 0, 50, 100 and 150, while other threads may be setting values.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    for (auto& thread : threads) thread.join();
    // Needed after the join, since the values set after step 150 may not be in the file yet.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    // Key 9 is last written at step 199, because 199 % 10 = 9.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_9"), 199);
}

}  // namespace
