#include "core/storage/AesEncryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

#ifndef GOSTOP_CIPHER_KEY
#error "GOSTOP_CIPHER_KEY (the application key string) is a build setting"
#endif
static_assert(sizeof(GOSTOP_CIPHER_KEY) - 1 >= Zendra::AesEncryptor::keySize,
              "the application key string needs at least 16 bytes");

namespace Zendra {

namespace {

using Bytes = AesEncryptor::Bytes;
using ByteView = AesEncryptor::ByteView;

struct CipherState {
    std::string keyString = GOSTOP_CIPHER_KEY;
    std::array<std::uint8_t, AesEncryptor::keySize> key{};
};

std::array<std::uint8_t, AesEncryptor::keySize> KeyOf(std::string_view keyString) {
    const Bytes utf8 = engine::Utf8::Encode(keyString);
    std::array<std::uint8_t, AesEncryptor::keySize> key{};
    for (std::size_t i = 0; i < key.size() && i < utf8.size(); ++i) key[i] = utf8[i];
    return key;
}

// Made on first use of the class.
CipherState& State() {
    static CipherState state = [] {
        CipherState made;
        made.key = KeyOf(made.keyString);
        return made;
    }();
    return state;
}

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
    if (IV.size() != static_cast<std::size_t>(AesEncryptor::IvLength)) return AesError::InvalidIVLength;
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (cipher == nullptr) return AesError::Cryptographic;
    if (!encrypt && (buffer.empty() || buffer.size() % 16 != 0)) return AesError::Cryptographic;
    if (buffer.size() > static_cast<std::size_t>(INT32_MAX - 32)) return AesError::Cryptographic;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context) return AesError::Cryptographic;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), IV.data(), encrypt ? 1 : 0) != 1)
        return AesError::Cryptographic;

    Bytes output(buffer.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, buffer.data(),
                         static_cast<int>(buffer.size())) != 1)
        return AesError::Cryptographic;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1)
        return AesError::Cryptographic;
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

bool AesEncryptor::SetKeyString(std::string_view keyString) {
    if (engine::Utf8::Encode(keyString).size() < static_cast<std::size_t>(keySize)) return false;
    CipherState& state = State();
    state.keyString = std::string(keyString);
    state.key = KeyOf(keyString);
    return true;
}

std::string AesEncryptor::keyString() {
    return State().keyString;
}

AesResult<Bytes> AesEncryptor::GenerateIV() {
    Bytes IV(IvLength);
    if (RAND_bytes(IV.data(), IvLength) != 1) return AesError::Cryptographic;
    return IV;
}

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
    if (buffer.size() < static_cast<std::size_t>(IvLength)) return AesError::InvalidIVLength;
    return Transform(false, buffer.subspan(IvLength), State().key, buffer.first(IvLength));
}

AesResult<Bytes> AesEncryptor::EncryptIV(ByteView buffer, ByteView IV) {
    return Transform(true, buffer, State().key, IV);
}

AesResult<Bytes> AesEncryptor::DecryptIV(ByteView buffer, ByteView IV) {
    return Transform(false, buffer, State().key, IV);
}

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

AesResult<std::string> AesEncryptor::EncryptToText(ByteView bytes) {
    const AesResult<Bytes> output = Encrypt(bytes);
    if (!output) return output.error();
    return engine::Base64::Encode(output.value());
}

std::optional<Bytes> AesEncryptor::FromBase64(std::string_view text) {
    return engine::Base64::Decode(text);
}

}  // namespace Zendra
