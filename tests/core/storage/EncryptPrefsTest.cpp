/*
 * Checks the encrypted layer over PlayerPrefs. An entry's name is enciphered with a fixed vector
 * so that it can be found again, and its value with a fresh random one, followed by a
 * two-character type mark. A read checks the mark, then decodes and deciphers, and falls back to
 * the caller's default when that fails; damage is also logged as an error. Stored names depend on
 * two pieces of process-wide state, the cipher key and the vector read by LoadVector, so the
 * fixture sets both before a test and resets them after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "tests/support/TempFolder.h"

using engine::PlayerPrefs;
using Zendra::AesEncryptor;
using Zendra::EncryptPrefs;

namespace {

// The player's data and the game's data in temporary folders; the key-name vector is 16 zero bytes
// so the stored keys can be pinned, unless a test writes another one.
class EncryptPrefsTest : public testing_support::PersistentDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(AesEncryptor::SetKeyString("plumbMarrowQuill"));
        // Installed before UseVector so that errors from loading the vector are caught too. The
        // lambda holds this fixture, so TearDown has to put the old sink back before the fixture
        // is gone.
        m_previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
        // Built from a count and a character, because a literal of zero bytes would be read as an
        // empty string.
        UseVector(std::string(16, '\0'));
    }
    void TearDown() override {
        engine::Log::SetSink(m_previousSink);
        // The path is reset before LoadVector, so later tests do not keep a vector taken from this
        // test's temporary folder.
        engine::Application::SetDataPath("");
        EncryptPrefs::LoadVector();
        AesEncryptor::SetKeyString("plumbMarrowQuill");
    }

    // The file has to be written and the path set before LoadVector, which reads the one through
    // the other. A wrong length is passed on unchanged, so tests can feed in unusable vectors.
    void UseVector(const std::string& bytes) {
        data.Write(EncryptPrefs::ENCRYPTPREFS_SETTING_FILE, bytes);
        engine::Application::SetDataPath(data.path().string());
        EncryptPrefs::LoadVector();
    }

    // The plain store's text under the stored key of `name`.
    static std::string Stored(const std::string& name) {
        return PlayerPrefs::GetString(EncryptPrefs::EncryptKey(name).value(), "<none>");
    }
    // Puts text straight into the plain store under the enciphered name, which lets a test plant
    // values that the setters would not write.
    static void Store(const std::string& name, const std::string& text) {
        PlayerPrefs::SetString(EncryptPrefs::EncryptKey(name).value(), text);
    }

    testing_support::TempFolder data;
    // Holds messages of level Error and nothing lower. It grows over the whole test, so loops that
    // count messages clear it first.
    std::vector<std::string> errors;

private:
    engine::Log::Sink m_previousSink;
};

}  // namespace

TEST_F(EncryptPrefsTest, StoredKeysAndValuesHaveTheirFixedShape) {
    EXPECT_EQ(EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"), "TGFrgN5GsbRE06ntYNqm+F==");
    EXPECT_NE(EncryptPrefs::EncryptKey("graphic_quality"), EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"));
    // 24 bytes pad to 32, which is 44 Base64 characters; the 40-byte name on the next line pads to
    // 48, which is 64.
    EXPECT_EQ(EncryptPrefs::EncryptKey("PREFS_FOCUSED_TIME_TODAY")->size(), 44u);
    EXPECT_EQ(EncryptPrefs::EncryptKey("PREFS_FOCUSED_TIME_SAVED_TIME_0123456789")->size(), 64u);

    EncryptPrefs::SetInt("GRAPHIC_QUALITY", 2);
    const std::string text = PlayerPrefs::GetString("TGFrgN5GsbRE06ntYNqm+F==");
    // 16 bytes of vector and 16 of ciphertext give 44 Base64 characters, and the mark adds 2.
    ASSERT_EQ(text.size(), 46u);
    EXPECT_EQ(text.substr(44), "!I");
    EXPECT_EQ(AesEncryptor::DecryptInt(text.substr(0, 44)).value(), 2);

    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*write)();
        std::size_t length;
        const char* mark;
    };
    // The length does not tell the small types apart, so the mark has to. Short and string differ
    // just in the case of the letter, "!s" against "!S". The 16-byte string needs a second block:
    // 48 bytes, 64 characters and 2 for the mark.
    const Case cases[] = {
        {"int", [] { EncryptPrefs::SetInt("V", -1); }, 46, "!I"},
        {"long", [] { EncryptPrefs::SetLong("V", -1); }, 46, "!L"},
        {"float", [] { EncryptPrefs::SetFloat("V", 0.5f); }, 46, "!F"},
        {"double", [] { EncryptPrefs::SetDouble("V", 0.5); }, 46, "!D"},
        {"bool", [] { EncryptPrefs::SetBool("V", true); }, 46, "!B"},
        {"short", [] { EncryptPrefs::SetShort("V", 7); }, 46, "!s"},
        {"empty string", [] { EncryptPrefs::SetString("V", ""); }, 46, "!S"},
        {"15-byte string", [] { EncryptPrefs::SetString("V", std::string(15, 'a')); }, 46, "!S"},
        {"16-byte string", [] { EncryptPrefs::SetString("V", std::string(16, 'a')); }, 66, "!S"},
    };
    for (const Case& c : cases) {
        c.write();
        const std::string stored = Stored("V");
        EXPECT_EQ(stored.size(), c.length) << c.what;
        EXPECT_EQ(stored.substr(stored.size() - 2), c.mark) << c.what;
    }

    // A second write of the same value keeps the stored key and changes the stored value.
    EncryptPrefs::SetBool("V", true);
    const std::string first = Stored("V");
    EncryptPrefs::SetBool("V", true);
    // The value gets a new random vector with every write, so equal values do not look equal in
    // the store.
    EXPECT_NE(Stored("V"), first);
    EXPECT_TRUE(EncryptPrefs::GetBool("V"));
}

TEST_F(EncryptPrefsTest, ValuesSurviveASaveAndANewProcess) {
    // Written as a subtraction because 2147483648 does not fit in an int, so the minimum has no
    // direct int literal.
    EncryptPrefs::SetInt("SAVE_LEVEL", -2147483647 - 1);
    EncryptPrefs::SetLong("PREFS_FOCUSED_TIME_SAVED_TIME", 638400000000000000);
    EncryptPrefs::SetFloat("PI", 3.14159f);
    EncryptPrefs::SetDouble("E", 2.718281828459045);
    EncryptPrefs::SetBool("PREFS_KEY_REVIEW", true);
    EncryptPrefs::SetShort("S", -300);
    EncryptPrefs::SetString("NAME", "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4 1");
    ASSERT_TRUE(EncryptPrefs::Save());
    // Reload stands in for a restart: the values read below have to come from what Save wrote.
    PlayerPrefs::Reload();

    EXPECT_EQ(EncryptPrefs::GetInt("SAVE_LEVEL"), -2147483647 - 1);
    EXPECT_EQ(EncryptPrefs::GetLong("PREFS_FOCUSED_TIME_SAVED_TIME"), 638400000000000000);
    EXPECT_EQ(EncryptPrefs::GetFloat("PI"), 3.14159f);
    EXPECT_EQ(EncryptPrefs::GetDouble("E"), 2.718281828459045);
    EXPECT_TRUE(EncryptPrefs::GetBool("PREFS_KEY_REVIEW"));
    EXPECT_EQ(EncryptPrefs::GetShort("S"), -300);
    EXPECT_EQ(EncryptPrefs::GetString("NAME"), "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4 1");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EncryptPrefsTest, TypeMarksAreComparedExactly) {
    EncryptPrefs::SetInt("N", 5);
    // An int is not widened on a long read; the mark differs, so the default comes back. The
    // failed read leaves the entry alone, as the int read after it shows.
    EXPECT_EQ(EncryptPrefs::GetLong("N", 7), 7);
    EXPECT_EQ(EncryptPrefs::GetInt("N"), 5);
    EXPECT_FALSE(EncryptPrefs::GetBool("N", false));
    EXPECT_TRUE(EncryptPrefs::HasKey("N"));

    EncryptPrefs::SetShort("N", 5);  // replaces the int
    EXPECT_EQ(EncryptPrefs::GetInt("N", 9), 9);
    // The entry now ends in "!s" while a string read wants "!S", so a comparison that ignored case
    // would take the short for a string.
    EXPECT_EQ(EncryptPrefs::GetString("N", "default"), "default");
    EXPECT_EQ(EncryptPrefs::GetShort("N"), 5);

    EncryptPrefs::SetString("EMPTY", "");
    // An empty string is a stored value in its own right and must not be mistaken for an absent
    // entry.
    EXPECT_EQ(EncryptPrefs::GetString("EMPTY", "default"), "");

    EXPECT_EQ(EncryptPrefs::GetString("NEVER"), "");
    EXPECT_TRUE(EncryptPrefs::GetBool("NEVER", true));
    EXPECT_EQ(EncryptPrefs::GetFloat("NEVER"), 0.0f);
    EXPECT_FALSE(EncryptPrefs::HasKey("NEVER"));
    EXPECT_TRUE(errors.empty());  // another type's entry or none is no damage
}

TEST_F(EncryptPrefsTest, DamagedEntriesReadAsDefaultsAndLeaveTheOthersAlone) {
    EncryptPrefs::SetInt("KEEP_INT", 41);
    EncryptPrefs::SetString("KEEP_TEXT", "kept");
    // A plain entry in the same store, there to show that damage in the encrypted ones does not
    // spread to it.
    PlayerPrefs::SetString("PREFS_KEY_LANGUAGE", "ko");
    const std::string keptInt = Stored("KEEP_INT");
    const std::string keptText = Stored("KEEP_TEXT");

    EncryptPrefs::SetInt("VICTIM", 12);
    const std::string good = Stored("VICTIM");
    // Drops the two-character mark and leaves the pure Base64 part, which can be decoded, changed
    // and encoded again.
    const std::string good64 = good.substr(0, 44);
    // Enciphered under another key with a fixed vector, so that its padding fails every time.
    const std::vector<std::uint8_t> zeroIV(16, 0);
    std::vector<std::uint8_t> otherKeyBytes = zeroIV;
    const auto otherCipherText =
        AesEncryptor::EncryptKeyIV(AesEncryptor::ToBytes(std::int32_t{12}),
                                   std::vector<std::uint8_t>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                                                             'a', 'b', 'c', 'd', 'e', 'f'},
                                   zeroIV)
            .value();
    // Builds the layout the reader expects, vector first and ciphertext after it, so that the key
    // is the one thing that does not fit.
    otherKeyBytes.insert(otherKeyBytes.end(), otherCipherText.begin(), otherCipherText.end());
    const std::string otherKey = engine::Base64::Encode(otherKeyBytes) + "!I";

    struct Case {
        const char* what;
        std::string stored;
    };
    // The cases end at different stages of a read. 30 characters are not whole Base64 groups; 40
    // decode to 30 bytes, a vector and a broken block; 20 plus "AA==" decode to 15 + 1 = 16 bytes,
    // a vector with nothing behind it. The last one deciphers well but gives 2 bytes where an int
    // needs 4.
    const Case cases[] = {
        {"truncated Base64", good.substr(0, 30) + "!I"},
        {"truncated whole groups", good.substr(0, 40) + "!I"},  // 30 bytes: not whole blocks
        {"vector only", good.substr(0, 20) + "AA==!I"},         // 16 bytes, no ciphertext
        {"mark only", "!I"},
        {"garbage", "\x01\xFFgarbage!!I"},
        {"another key", otherKey},
        {"flipped padding", engine::Base64::Encode([&] {
                                auto bytes = engine::Base64::Decode(good64).value();
                                // The int leaves 12 bytes of padding, each holding 12 (0x0C). XOR
                                // with 0x0F turns the last into 3, but the two before it still
                                // hold 12, so the padding is refused.
                                bytes[15] ^= 0x0F;
                                return bytes;
                            }()) +
                                "!I"},
        {"plaintext shorter than int", AesEncryptor::Encrypt(std::int16_t{12}).value() + "!I"},
    };
    for (const Case& c : cases) {
        errors.clear();
        Store("VICTIM", c.stored);
        // The default must come back exactly as passed; the read without one gives 0.
        EXPECT_EQ(EncryptPrefs::GetInt("VICTIM", -5), -5) << c.what;
        EXPECT_EQ(EncryptPrefs::GetInt("VICTIM"), 0) << c.what;
        EXPECT_EQ(errors.size(), 2u) << c.what;  // a log line for each read of damage
        // Reading damage does not delete the entry.
        EXPECT_TRUE(EncryptPrefs::HasKey("VICTIM")) << c.what;
        // Compares the raw stored text, not the value, so even rewriting a neighbour with the same
        // value would show.
        EXPECT_EQ(Stored("KEEP_INT"), keptInt) << c.what;
        EXPECT_EQ(Stored("KEEP_TEXT"), keptText) << c.what;
    }
    EXPECT_EQ(EncryptPrefs::GetInt("KEEP_INT"), 41);
    EXPECT_EQ(EncryptPrefs::GetString("KEEP_TEXT"), "kept");
    EXPECT_EQ(PlayerPrefs::GetString("PREFS_KEY_LANGUAGE"), "ko");

    // The same damage in every type's reader.
    const std::string damaged = good.substr(0, 40);
    Store("T", damaged + "!L");
    EXPECT_EQ(EncryptPrefs::GetLong("T", 3), 3);
    Store("T", damaged + "!F");
    EXPECT_EQ(EncryptPrefs::GetFloat("T", 3), 3.0f);
    Store("T", damaged + "!D");
    EXPECT_EQ(EncryptPrefs::GetDouble("T", 3), 3.0);
    Store("T", damaged + "!B");
    // The default is true because a false could also have come from a wrongly decoded value.
    EXPECT_TRUE(EncryptPrefs::GetBool("T", true));
    Store("T", damaged + "!s");
    EXPECT_EQ(EncryptPrefs::GetShort("T", 3), 3);
    Store("T", damaged + "!S");
    EXPECT_EQ(EncryptPrefs::GetString("T", "d"), "d");

    // A string whose plaintext is not UTF-8 is read with replacements, not as damage.
    Store("T",
          engine::Base64::Encode(AesEncryptor::Encrypt(std::vector<std::uint8_t>{'a', 0xFF}).value()) + "!S");
    EXPECT_EQ(EncryptPrefs::GetString("T", "d"), "a\xEF\xBF\xBD");
}

// A name's stored key is made once and kept, and made again under a new cipher key or key-name vector.
TEST_F(EncryptPrefsTest, AStoredKeyFollowsTheCipherKeyAndTheVector) {
    const std::optional<std::string> first = EncryptPrefs::EncryptKey("GRAPHIC_QUALITY");
    EXPECT_EQ(first, "TGFrgN5GsbRE06ntYNqm+F==");
    // A repeated call must give the same stored key, whether it is kept or worked out again.
    EXPECT_EQ(EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"), first);

    // No LoadVector follows, so the change of cipher key alone must be enough to drop the stored
    // key kept for this name.
    ASSERT_TRUE(AesEncryptor::SetKeyString("otherKeyOf16Byte"));
    const std::optional<std::string> underOtherKey = EncryptPrefs::EncryptKey("GRAPHIC_QUALITY");
    ASSERT_TRUE(underOtherKey.has_value());
    EXPECT_NE(underOtherKey, first);
    // Works the key out directly with the cipher, so an outdated kept value cannot pass by merely
    // being different from the first.
    EXPECT_EQ(underOtherKey,
              AesEncryptor::EncryptIV("GRAPHIC_QUALITY", std::vector<std::uint8_t>(16, 0)).value());

    ASSERT_TRUE(AesEncryptor::SetKeyString("plumbMarrowQuill"));
    EXPECT_EQ(EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"), first);
    EncryptPrefs::SetInt("GRAPHIC_QUALITY", 2);
    UseVector(std::string(16, 'v'));
    EXPECT_NE(EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"), first);
    // The entry written under the old vector is still in the store, but the name now leads to
    // another stored key, so the default comes back.
    EXPECT_EQ(EncryptPrefs::GetInt("GRAPHIC_QUALITY", 7), 7) << "another vector names another entry";
}

TEST_F(EncryptPrefsTest, DeleteKeyRemovesOneEntryDeleteAllRemovesPlainEntriesToo) {
    EncryptPrefs::SetInt("A", 1);
    EncryptPrefs::SetInt("B", 2);
    PlayerPrefs::SetInt("MUSIC", 1);
    EncryptPrefs::DeleteKey("A");
    EXPECT_FALSE(EncryptPrefs::HasKey("A"));
    EXPECT_EQ(EncryptPrefs::GetInt("B"), 2);

    // Clears the whole underlying store, so settings written straight through PlayerPrefs go as
    // well.
    EncryptPrefs::DeleteAll();
    EXPECT_FALSE(EncryptPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MUSIC"));
}

TEST_F(EncryptPrefsTest, WithoutAUsableVectorNothingIsReadOrWrittenAndTheGameGoesOn) {
    // The vector must be exactly 16 bytes: no file, one byte too few and one byte too many are
    // treated alike.
    for (const std::string& content :
         {std::string("<missing>"), std::string(15, 'v'), std::string(17, 'v')}) {
        errors.clear();
        if (content == "<missing>") {
            // SetUp has already written a good file, so it has to be removed and the vector loaded
            // again before the failure can show.
            std::filesystem::remove(data / EncryptPrefs::ENCRYPTPREFS_SETTING_FILE);
            engine::Application::SetDataPath(data.path().string());
            EncryptPrefs::LoadVector();
            // An assertion, because front() on an empty vector is undefined; the test has to end
            // here if nothing was logged.
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.front(), "failed load setting file : encryptprefs");
        } else {
            UseVector(content);
        }
        // Without a vector there is no stored key to write under, so the call logs and leaves the
        // store as it was instead of throwing.
        EncryptPrefs::SetInt("SAVE_LEVEL", 3);
        EXPECT_EQ(EncryptPrefs::GetInt("SAVE_LEVEL", 8), 8) << content.size();
        EXPECT_FALSE(EncryptPrefs::HasKey("SAVE_LEVEL"));
        EXPECT_FALSE(EncryptPrefs::EncryptKey("SAVE_LEVEL").has_value());
        EXPECT_GE(errors.size(), 2u);
    }
    ASSERT_TRUE(EncryptPrefs::Save());
    // Looks in the saved file itself: an int entry would have left its "!I" mark there under
    // whatever name.
    EXPECT_EQ(persistent.Read(PlayerPrefs::FILE_NAME).find("!I"), std::string::npos);
}

TEST_F(EncryptPrefsTest, TheShippedVectorGivesTheDeployedKeys) {
    engine::Application::SetDataPath("");
    // Replaces the vector that SetUp loaded with the one found through the reset data path; the
    // empty error list shows that the load succeeded.
    EncryptPrefs::LoadVector();
    EXPECT_TRUE(errors.empty());
    // Pins the name as installed games have it stored. With a different vector file this text
    // would change, and existing entries would read as absent.
    EXPECT_EQ(EncryptPrefs::EncryptKey("GRAPHIC_QUALITY"), "Sr/nXger7/Tiw+hJ3HInKA==");
}
