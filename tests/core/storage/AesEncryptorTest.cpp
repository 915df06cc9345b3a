/*
 * Checks AES encryption in CBC mode against fixed ciphertexts, round trips, output sizes and kinds
 * of error. The calls come in three forms: one takes the vector from the caller and returns the
 * ciphertext alone, one makes a random vector and puts it in front of the ciphertext, and one
 * takes both key and vector. Text and typed overloads wrap the result in Base64. The first two
 * forms share one process-wide key string, which the fixture sets before a test and puts back
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/storage/AesEncryptor.h"
#include "engine/text/Base64.h"

using Zendra::AesEncryptor;
using Zendra::AesError;
using Bytes = AesEncryptor::Bytes;

namespace {

// Vectors are 16 bytes, the AES block size. A fixed one makes the output repeatable, so it can be
// compared with literals.
const Bytes kZeroIV(16, 0);
const Bytes kCountingIV = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Reads two digits at a time, so "6bc1" gives 0x6B, 0xC1, and an odd last digit is dropped.
// Testing i + 1 against the size avoids subtracting from an unsigned zero when the text is empty.
Bytes Hex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

Bytes Raw(std::string_view text) {
    return {text.begin(), text.end()};
}

// Every test runs under the shipped application key; a test that changes it gets it back.
class AesEncryptorTest : public ::testing::Test {
protected:
    // The key is static state, so it has to be set before the first call of a test; the assertion
    // keeps the body from running without it.
    void SetUp() override { ASSERT_TRUE(AesEncryptor::SetKeyString("plumbMarrowQuill")); }
    void TearDown() override { AesEncryptor::SetKeyString("plumbMarrowQuill"); }
};

}  // namespace

// The literals stand for data that already exists outside the test. If one of them stops matching,
// stored names and values can no longer be found or read.
TEST_F(AesEncryptorTest, KnownAnswersPinTheFormats) {
    // Fixed-IV form of a stored key name: the ciphertext alone.
    EXPECT_EQ(AesEncryptor::EncryptIV("GRAPHIC_QUALITY", kZeroIV).value(), "TGJnaH4CedFZ47vaRIys+A==");
    // This name is 16 bytes long, a whole block, so padding adds a second one: 32 bytes, or 44
    // Base64 characters, against 24 for the 15-byte name above.
    EXPECT_EQ(AesEncryptor::EncryptIV("PREFS_KEY_NOTICE", kZeroIV).value(),
              "yXaFxqx4JFsHn9bJV4JnvXbhO6ou7EKdcJsxodPNE/k=");
    EXPECT_EQ(AesEncryptor::DecryptIV("TGJnaH4CedFZ47vaRIys+A==", kZeroIV).value(), "GRAPHIC_QUALITY");

    // Random-IV form made elsewhere: the vector 00..0f in front of the ciphertext.
    EXPECT_EQ(AesEncryptor::DecryptString("AAECAwQFBgcICQoLDA0OD/+DfDM+rHKaQxDNyMC4Z0M=").value(), "hello");
    EXPECT_EQ(AesEncryptor::DecryptInt("AAECAwQFBgcICQoLDA0OD1EvtXi1YDA2oXF8J9U6NSM=").value(), 5);

    // The cipher itself under a caller key (the standard CBC example's first block).
    const auto cipherText = AesEncryptor::EncryptKeyIV(Hex("6bab9f191f9d36096ec4b868c9800f92"),
                                                       Hex("2b7e151628aed2a6abf7158809cf4f3c"), kCountingIV);
    ASSERT_TRUE(cipherText.ok());
    ASSERT_EQ(cipherText.value().size(), 32u);  // one block of padding behind the whole block
    // The comparison stops after the first block because the second one holds just the padding.
    EXPECT_EQ(Bytes(cipherText.value().begin(), cipherText.value().begin() + 16),
              Hex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(
        AesEncryptor::DecryptKeyIV(cipherText.value(), Hex("2b7e151628aed2a6abf7158809cf4f3c"), kCountingIV)
            .value(),
        Hex("6bab9f191f9d36096ec4b868c9800f92"));
}

TEST_F(AesEncryptorTest, OutputLengthsFollowThePadding) {
    struct Case {
        std::size_t plainBytes;
        std::size_t cipherBytes;
    };
    // Padding adds at least one byte, so the size is (n / 16 + 1) * 16: 15 bytes give 16, but 16
    // give 32. The random form adds 16 more for the vector.
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{31, 32}, Case{32, 48}}) {
        const Bytes plain(c.plainBytes, 'x');
        EXPECT_EQ(AesEncryptor::EncryptIV(plain, kZeroIV).value().size(), c.cipherBytes) << c.plainBytes;
        EXPECT_EQ(AesEncryptor::Encrypt(plain).value().size(), 16 + c.cipherBytes) << c.plainBytes;
    }
    // Base64 turns every started group of 3 bytes into 4 characters: 16 bytes give 24 and 32 bytes
    // give 44.
    EXPECT_EQ(AesEncryptor::EncryptIV(std::string(15, 'K'), kZeroIV).value().size(), 24u);
    EXPECT_EQ(AesEncryptor::EncryptIV(std::string(16, 'K'), kZeroIV).value().size(), 44u);

    // Even an empty text has a vector and one block of padding, 32 bytes in all, and reads back as
    // an empty text, not as an error.
    const std::string empty = AesEncryptor::Encrypt("").value();
    EXPECT_EQ(empty.size(), 44u);
    EXPECT_EQ(AesEncryptor::DecryptString(empty).value(), "");
    // These values take at most 8 bytes, so they fit in one block and have the same length as the
    // empty text. The explicit types pick the overloads.
    for (const std::string& text :
         {AesEncryptor::Encrypt(std::int32_t{1}).value(), AesEncryptor::Encrypt(std::int64_t{1}).value(),
          AesEncryptor::Encrypt(std::int16_t{1}).value(), AesEncryptor::Encrypt(true).value(),
          AesEncryptor::Encrypt(1.5f).value(), AesEncryptor::Encrypt(1.5).value()})
        EXPECT_EQ(text.size(), 44u);
}

TEST_F(AesEncryptorTest, RandomVectorsDifferFixedVectorsRepeat) {
    const std::string first = AesEncryptor::Encrypt("\xEB\x8F\x88 money").value();
    const std::string second = AesEncryptor::Encrypt("\xEB\x8F\x88 money").value();
    // The same text under the same key can differ here only through the vector, so equal results
    // would mean that a vector was used twice.
    EXPECT_NE(first, second);
    EXPECT_EQ(AesEncryptor::DecryptString(first).value(), "\xEB\x8F\x88 money");
    EXPECT_EQ(AesEncryptor::Decrypt(second).value(), "\xEB\x8F\x88 money");

    // The vector in front is the one that enciphered the rest.
    const Bytes output = AesEncryptor::Encrypt(Raw("abc")).value();
    const Bytes IV(output.begin(), output.begin() + 16);
    EXPECT_EQ(AesEncryptor::DecryptIV(Bytes(output.begin() + 16, output.end()), IV).value(), Raw("abc"));

    const Bytes vector = AesEncryptor::GenerateIV().value();
    ASSERT_EQ(vector.size(), 16u);
    EXPECT_NE(vector, AesEncryptor::GenerateIV().value());
    // With the same vector the output repeats, which lets an enciphered name serve as a lookup
    // key; the check after it shows that case counts.
    EXPECT_EQ(AesEncryptor::EncryptIV("SAVE_LEVEL", vector).value(),
              AesEncryptor::EncryptIV("SAVE_LEVEL", vector).value());
    EXPECT_NE(AesEncryptor::EncryptIV("SAVE_LEVEL", vector).value(),
              AesEncryptor::EncryptIV("save_level", vector).value());
}

TEST_F(AesEncryptorTest, TypedValuesRoundTripInLittleEndian) {
    EXPECT_EQ(
        AesEncryptor::DecryptInt(AesEncryptor::Encrypt(std::numeric_limits<std::int32_t>::min()).value())
            .value(),
        std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(
        AesEncryptor::DecryptLong(AesEncryptor::Encrypt(std::int64_t{-638000000000000000}).value()).value(),
        -638000000000000000);
    EXPECT_EQ(AesEncryptor::DecryptShort(AesEncryptor::Encrypt(std::int16_t{-2}).value()).value(), -2);
    EXPECT_EQ(AesEncryptor::DecryptUShort(AesEncryptor::Encrypt(std::uint16_t{65535}).value()).value(),
              65535);
    // 4000000000 is above the signed 32-bit maximum, so a detour through a signed type would show.
    EXPECT_EQ(AesEncryptor::DecryptUInt(AesEncryptor::Encrypt(std::uint32_t{4000000000u}).value()).value(),
              4000000000u);
    EXPECT_EQ(AesEncryptor::DecryptULong(AesEncryptor::Encrypt(std::uint64_t{~0ull}).value()).value(), ~0ull);
    EXPECT_EQ(AesEncryptor::DecryptChar(AesEncryptor::Encrypt(u'\uD55C').value()).value(), u'\uD55C');
    // Exact comparison is right here, since the value travels as its raw bytes and is not
    // formatted as text.
    EXPECT_EQ(AesEncryptor::DecryptFloat(AesEncryptor::Encrypt(3.14159f).value()).value(), 3.14159f);
    EXPECT_EQ(AesEncryptor::DecryptDouble(AesEncryptor::Encrypt(-0.1).value()).value(), -0.1);
    // NaN is not equal to itself, so the result is checked with isnan.
    EXPECT_TRUE(std::isnan(AesEncryptor::DecryptDouble(AesEncryptor::Encrypt(std::nan("")).value()).value()));
    EXPECT_TRUE(AesEncryptor::DecryptBool(AesEncryptor::Encrypt(true).value()).value());
    EXPECT_FALSE(AesEncryptor::DecryptBool(AesEncryptor::Encrypt(false).value()).value());

    EXPECT_EQ(AesEncryptor::ToBytes(std::int32_t{0x01020304}), (Bytes{4, 3, 2, 1}));
    // 1.0f is 0x3F800000, stored low byte first.
    EXPECT_EQ(AesEncryptor::ToBytes(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(AesEncryptor::ToBytes(true), (Bytes{1}));
}

TEST_F(AesEncryptorTest, TypedReadsTakeTheFirstBytes) {
    // An 8-byte plaintext read as int gives its low 4 bytes.
    EXPECT_EQ(
        AesEncryptor::DecryptInt(AesEncryptor::Encrypt(Bytes{7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}).value())
            .value(),
        7);
    // A bool is read from the first byte and any non-zero value counts as true, so 0x02 is true,
    // while {0x00, 0x01} is false whatever follows the first byte.
    EXPECT_TRUE(AesEncryptor::DecryptBool(AesEncryptor::Encrypt(Bytes{0x02}).value()).value());
    EXPECT_FALSE(AesEncryptor::DecryptBool(AesEncryptor::Encrypt(Bytes{0x00, 0x01}).value()).value());
}

TEST_F(AesEncryptorTest, FailuresAreReportedWithTheirKind) {
    // Five bytes of text make one padded block, so this is 32 bytes: the vector and a single block
    // of ciphertext.
    const Bytes good = AesEncryptor::Encrypt(Raw("value")).value();
    struct Case {
        const char* what;
        AesError got;
        AesError expected;
    };
    // The kind of error tells which stage gave up: Base64 decoding, the vector's length, the
    // cipher with its key and padding, or the size of the plaintext. An enciphered 16-bit 5, for
    // example, deciphers well but yields 2 bytes where an int needs 4, hence Argument.
    const Case cases[] = {
        {"not Base64", AesEncryptor::DecryptString("not base64!").error(), AesError::Format},
        {"type mark left on", AesEncryptor::DecryptInt(engine::Base64::Encode(good) + "!I").error(),
         AesError::Format},
        {"no vector", AesEncryptor::Decrypt(Bytes(15, 1)).error(), AesError::InvalidIVLength},
        {"vector only", AesEncryptor::Decrypt(Bytes(16, 1)).error(), AesError::Cryptographic},
        {"cut block", AesEncryptor::Decrypt(Bytes(good.begin(), good.end() - 1)).error(),
         AesError::Cryptographic},
        {"damaged padding",
         [&] {
             Bytes damaged = good;
             // In CBC the first block is XORed with the vector, so a flipped vector bit flips the
             // same plaintext bit. "value" has 11 bytes of padding, each holding 11; the last
             // becomes 10 and no longer agrees with the others.
             damaged[15] ^= 0x01;  // the vector's last byte flips the padding byte
             return AesEncryptor::Decrypt(damaged).error();
         }(),
         AesError::Cryptographic},
        {"wrong key",
         AesEncryptor::DecryptKeyIV(engine::Base64::Decode("TGJnaH4CedFZ47vaRIys+A==").value(),
                                    Raw("0123456789abcdef"), kZeroIV)
             .error(),
         AesError::Cryptographic},
        {"short plaintext", AesEncryptor::DecryptInt(AesEncryptor::Encrypt(std::int16_t{5}).value()).error(),
         AesError::Argument},
        {"empty plaintext", AesEncryptor::DecryptBool(AesEncryptor::Encrypt("").value()).error(),
         AesError::Argument},
        {"short fixed vector", AesEncryptor::EncryptIV("KEY", Bytes(15, 0)).error(),
         AesError::InvalidIVLength},
        {"long fixed vector", AesEncryptor::DecryptIV("TGJnaH4CedFZ47vaRIys+A==", Bytes(17, 0)).error(),
         AesError::InvalidIVLength},
        {"caller key of 10 bytes", AesEncryptor::EncryptKeyIV(Raw("x"), Bytes(10, 0), kZeroIV).error(),
         AesError::Cryptographic},
    };
    // The cases share this one assertion, so the message names the case and the error it got.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what << ": " << Zendra::ToString(c.got);
}

TEST_F(AesEncryptorTest, DecipheredBytesThatAreNotUtf8ReadWithReplacements) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. E2 82 is the start of a three-byte sequence that lacks its last byte.
    const Bytes output = AesEncryptor::Encrypt(Raw("a\xFF"
                                                   "b\xE2\x82"))
                             .value();
    // The stray FF gives one replacement character, and the two bytes of the cut sequence share
    // one.
    EXPECT_EQ(AesEncryptor::DecryptString(output).value(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST_F(AesEncryptorTest, TheKeyStringCanBeReplacedButNotShortened) {
    // Nine bytes are fewer than the 16 needed. The refused call leaves the current key in force.
    EXPECT_FALSE(AesEncryptor::SetKeyString("too short"));
    EXPECT_EQ(AesEncryptor::keyString(), "plumbMarrowQuill");

    const std::string stored = AesEncryptor::Encrypt("secret").value();
    ASSERT_TRUE(AesEncryptor::SetKeyString("0123456789abcdef and more"));  // only the first 16 bytes count
    EXPECT_NE(AesEncryptor::EncryptIV("GRAPHIC_QUALITY", kZeroIV).value(), "TGJnaH4CedFZ47vaRIys+A==");
    // Enciphering the same name with the first 16 bytes passed as an explicit key must give the
    // same text, which shows what the longer string was cut to.
    EXPECT_EQ(
        AesEncryptor::EncryptIV("GRAPHIC_QUALITY", kZeroIV).value(),
        engine::Base64::Encode(
            AesEncryptor::EncryptKeyIV(Raw("GRAPHIC_QUALITY"), Raw("0123456789abcdef"), kZeroIV).value()));
    // Deciphering under another key mostly fails on the padding, but now and then random bytes
    // form valid padding. The check therefore accepts either an error or a text other than the
    // original.
    EXPECT_FALSE(AesEncryptor::DecryptString(stored).ok() &&
                 AesEncryptor::DecryptString(stored).value() == "secret");
}
