/*
 * Runs AES-CBC over whole buffers through OpenSSL. Byte, text and typed calls alike end in
 * Transform, which checks sizes, reuses a per-thread context and returns either the bytes or an
 * AesError. Calls without a key argument take it from one process-wide state, made on first use
 * and changed by SetKeyString. The text forms add UTF-8 and Base64 around the byte forms, and an
 * error from an inner step is handed on unchanged.
 */
#include "core/storage/AesEncryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

#ifndef GOSTOP_CIPHER_KEY
#error "GOSTOP_CIPHER_KEY (the application key string) is a build setting"
#endif
// sizeof on a string literal counts the closing zero byte too, so a 16-byte key string measures 17
// and passes as 16.
static_assert(sizeof(GOSTOP_CIPHER_KEY) - 1 >= Zendra::AesEncryptor::keySize,
              "the application key string needs at least 16 bytes");

namespace Zendra {

namespace {

using Bytes = AesEncryptor::Bytes;
using ByteView = AesEncryptor::ByteView;

// The two fields change together: `key` is derived from `keyString`, which is kept whole because
// keyString() hands it back.
struct CipherState {
    std::string keyString = GOSTOP_CIPHER_KEY;
    std::array<std::uint8_t, AesEncryptor::keySize> key{};
};

// Copies the first 16 encoded bytes and ignores the rest: of a 20-byte string, bytes 16 to 19 have
// no effect, so strings that differ only there give the same key.
std::array<std::uint8_t, AesEncryptor::keySize> KeyOf(std::string_view keyString) {
    const Bytes utf8 = engine::Utf8::Encode(keyString);
    std::array<std::uint8_t, AesEncryptor::keySize> key{};
    for (std::size_t i = 0; i < key.size() && i < utf8.size(); ++i) key[i] = utf8[i];
    return key;
}

// Made on first use of the class.
CipherState& State() {
    // The language runs this initializer once, even when threads arrive together, and the key is
    // derived before anyone gets the reference.
    static CipherState state = [] {
        CipherState made;
        made.key = KeyOf(made.keyString);
        return made;
    }();
    return state;
}

// The key length in bytes picks the AES variant. The application key is always 16 bytes, so the
// other sizes come only from EncryptKeyIV and DecryptKeyIV.
const EVP_CIPHER* CipherFor(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

// CBC with PKCS#7 padding over the whole buffer, one direction.
AesResult<Bytes> Transform(bool encrypt, ByteView buffer, ByteView key, ByteView IV) {
    // OpenSSL gets the vector as a bare pointer and reads 16 bytes from it, so its length has to
    // be checked here.
    if (IV.size() != static_cast<std::size_t>(AesEncryptor::IvLength)) return AesError::InvalidIVLength;
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (cipher == nullptr) return AesError::Cryptographic;
    // Padding adds 1 to 16 bytes, so ciphertext is at least one whole block. An empty buffer is
    // refused only for decryption; encrypting one gives 16 bytes.
    if (!encrypt && (buffer.empty() || buffer.size() % 16 != 0)) return AesError::Cryptographic;
    // OpenSSL counts lengths in int; the margin of 32 keeps the padded length within that range as
    // well.
    if (buffer.size() > static_cast<std::size_t>(INT32_MAX - 32)) return AesError::Cryptographic;

    // One context per thread and direction, keeping the key schedule of its last key: making a context
    // and expanding the key cost more than the cipher of a small value. A new vector is all each
    // operation sets when the key is the same.
    struct KeyedContext {
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(),
                                                                                &EVP_CIPHER_CTX_free};
        // Empty means that the context holds no usable key. It can't match a real one, which has
        // 16, 24 or 32 bytes.
        Bytes key;
    };
    // Slot 1 encrypts and slot 0 decrypts, so alternating between the two directions does not
    // expand the key again.
    thread_local KeyedContext t_contexts[2];
    KeyedContext& keyed = t_contexts[encrypt ? 1 : 0];
    EVP_CIPHER_CTX* context = keyed.context.get();
    if (!context) return AesError::Cryptographic;
    // Sizes are compared first, since std::equal would read past a shorter stored key. The length
    // also fixes the cipher, so equal keys mean the same cipher.
    const bool sameKey =
        keyed.key.size() == key.size() && std::equal(key.begin(), key.end(), keyed.key.begin());
    if (!sameKey) {
        // Forgotten before the context is touched and recorded only after success, so a failure in
        // between can't pass for a ready key.
        keyed.key.clear();
        if (EVP_CIPHER_CTX_reset(context) != 1 ||
            EVP_CipherInit_ex(context, cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
            return AesError::Cryptographic;
        keyed.key.assign(key.begin(), key.end());
    }
    // Null cipher and key keep what the context already has; only the vector is set, which starts
    // a new chain.
    if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, IV.data(), encrypt ? 1 : 0) != 1) {
        keyed.key.clear();
        return AesError::Cryptographic;
    }

    // One spare block covers the padding. Encrypting 20 bytes reserves 36, Update writes 16 and
    // Final 16, and the result is cut to 32. Decrypting those 32 reserves 48, and 16 + 4 leaves
    // 20.
    Bytes output(buffer.size() + 16);
    int written = 0;
    int tail = 0;
    // A failed operation leaves the context in no known state: the next one starts it afresh.
    if (EVP_CipherUpdate(context, output.data(), &written, buffer.data(), static_cast<int>(buffer.size())) !=
            1 ||
        EVP_CipherFinal_ex(context, output.data() + written, &tail) != 1) {
        keyed.key.clear();
        return AesError::Cryptographic;
    }
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

}  // namespace

const char* ToString(AesError error) {
    switch (error) {
        case AesError::None:
            return "none";
        case AesError::Format:
            return "format error: not valid Base64";
        case AesError::InvalidIVLength:
            return "invalid IV length";
        case AesError::Cryptographic:
            return "cryptographic error: not whole blocks or bad padding";
        case AesError::Argument:
            return "argument error: plaintext shorter than its type";
    }
    return "unknown";
}

// The length counts encoded bytes, not characters: eight characters of two bytes each are enough.
// A refusal comes before the state is touched. Data enciphered under the former key still needs
// that key.
bool AesEncryptor::SetKeyString(std::string_view keyString) {
    if (engine::Utf8::Encode(keyString).size() < static_cast<std::size_t>(keySize)) return false;
    CipherState& state = State();
    state.keyString = std::string(keyString);
    state.key = KeyOf(keyString);
    return true;
}

// Returns a copy, which EncryptPrefs compares with its last one to notice a changed key.
std::string AesEncryptor::keyString() {
    return State().keyString;
}

AesResult<Bytes> AesEncryptor::GenerateIV() {
    // Drawn from the strong source a block of vectors at a time, per thread; each byte is used once.
    constexpr std::size_t BLOCK = 64 * IvLength;
    thread_local std::array<std::uint8_t, BLOCK> t_drawn;
    // Starting at BLOCK makes the first call draw. One draw of 1024 bytes serves 64 vectors, and
    // the 65th call draws again.
    thread_local std::size_t t_used = BLOCK;
    if (t_used == BLOCK) {
        if (RAND_bytes(t_drawn.data(), static_cast<int>(BLOCK)) != 1) return AesError::Cryptographic;
        // Reset only after a successful draw, so after a failure the next call tries again.
        t_used = 0;
    }
    Bytes IV(t_drawn.begin() + static_cast<std::ptrdiff_t>(t_used),
             t_drawn.begin() + static_cast<std::ptrdiff_t>(t_used + IvLength));
    // Not kept once handed out.
    std::fill_n(t_drawn.begin() + static_cast<std::ptrdiff_t>(t_used), IvLength, std::uint8_t{0});
    t_used += IvLength;
    return IV;
}

// The vector travels with the result: 20 bytes of plaintext become 16 + 32 = 48.
AesResult<Bytes> AesEncryptor::Encrypt(ByteView buffer) {
    const AesResult<Bytes> IV = GenerateIV();
    if (!IV) return IV.error();
    const AesResult<Bytes> cipherText = Transform(true, buffer, State().key, IV.value());
    if (!cipherText) return cipherText.error();
    Bytes output = IV.value();
    output.insert(output.end(), cipherText.value().begin(), cipherText.value().end());
    return output;
}

AesResult<Bytes> AesEncryptor::Decrypt(ByteView buffer) {
    // Under 16 bytes there is no whole vector. Exactly 16 leaves no ciphertext, which Transform
    // refuses as Cryptographic.
    if (buffer.size() < static_cast<std::size_t>(IvLength)) return AesError::InvalidIVLength;
    return Transform(false, buffer.subspan(IvLength), State().key, buffer.first(IvLength));
}

// The output does not contain the vector, so DecryptIV must be given the same one.
AesResult<Bytes> AesEncryptor::EncryptIV(ByteView buffer, ByteView IV) {
    return Transform(true, buffer, State().key, IV);
}

AesResult<Bytes> AesEncryptor::DecryptIV(ByteView buffer, ByteView IV) {
    return Transform(false, buffer, State().key, IV);
}

// Uses the same per-thread contexts as the application key, so switching between keys expands the
// key at each switch.
AesResult<Bytes> AesEncryptor::EncryptKeyIV(ByteView buffer, ByteView key, ByteView IV) {
    return Transform(true, buffer, key, IV);
}

AesResult<Bytes> AesEncryptor::DecryptKeyIV(ByteView buffer, ByteView key, ByteView IV) {
    return Transform(false, buffer, key, IV);
}

AesResult<std::string> AesEncryptor::Encrypt(std::string_view unencrypted) {
    return EncryptToText(engine::Utf8::Encode(unencrypted));
}

AesResult<std::string> AesEncryptor::DecryptString(std::string_view encrypted) {
    const std::optional<Bytes> bytes = FromBase64(encrypted);
    if (!bytes) return AesError::Format;
    return DecryptString(ByteView(*bytes));
}

AesResult<std::string> AesEncryptor::DecryptString(ByteView encrypted) {
    const AesResult<Bytes> plain = Decrypt(encrypted);
    if (!plain) return plain.error();
    return engine::Utf8::Decode(plain.value());
}

AesResult<std::string> AesEncryptor::EncryptIV(std::string_view unencrypted, ByteView vector) {
    // The view points into a temporary that lives until the end of this statement; the result owns
    // its own bytes.
    const AesResult<Bytes> cipherText = EncryptIV(ByteView(engine::Utf8::Encode(unencrypted)), vector);
    if (!cipherText) return cipherText.error();
    return engine::Base64::Encode(cipherText.value());
}

AesResult<std::string> AesEncryptor::DecryptIV(std::string_view encrypted, ByteView vector) {
    const std::optional<Bytes> bytes = FromBase64(encrypted);
    if (!bytes) return AesError::Format;
    const AesResult<Bytes> plain = DecryptIV(ByteView(*bytes), vector);
    if (!plain) return plain.error();
    return engine::Utf8::Decode(plain.value());
}

// Common end of the text form and the typed templates in the header.
AesResult<std::string> AesEncryptor::EncryptToText(ByteView bytes) {
    const AesResult<Bytes> output = Encrypt(bytes);
    if (!output) return output.error();
    return engine::Base64::Encode(output.value());
}

std::optional<Bytes> AesEncryptor::FromBase64(std::string_view text) {
    return engine::Base64::Decode(text);
}

}  // namespace Zendra
