#pragma once
// The application's cipher: AES-128-CBC with PKCS#7 padding under one application-wide key, over
// bytes, texts (UTF-8, carried as Base64) and little-endian primitive numbers. The random-IV form puts
// a fresh 16-byte vector in front of the ciphertext; the fixed-IV form uses the caller's vector and
// gives the same output for the same input, which makes it usable for look-up keys.
#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zendra {

// Why a cipher operation gave no value.
enum class AesError {
    None,
    Format,           // text that is not valid Base64
    InvalidIVLength,  // a vector that is not 16 bytes, or a random-IV buffer shorter than 16 bytes
    Cryptographic,    // not whole blocks, padding that does not check (wrong key or vector, damage)
    Argument,         // a typed read whose plaintext is shorter than the type
};

const char* ToString(AesError error);

// A cipher operation's value, or the error that stopped it.
template <class T>
class AesResult {
public:
    AesResult(T value) : m_value(std::move(value)) {}
    AesResult(AesError error) : m_error(error == AesError::None ? AesError::Cryptographic : error) {}

    bool ok() const { return m_error == AesError::None; }
    explicit operator bool() const { return ok(); }
    AesError error() const { return m_error; }
    // Only when ok().
    const T& value() const { return m_value.value(); }
    T valueOr(T fallback) const { return ok() ? *m_value : std::move(fallback); }

private:
    std::optional<T> m_value;
    AesError m_error = AesError::None;
};

// The primitive types the typed forms carry (bool, UTF-16 code unit, 16/32/64-bit integers, float,
// double), with their byte counts 1, 2, 2/4/8, 4, 8.
template <class T>
concept AesPrimitive = std::same_as<T, bool> || std::same_as<T, char16_t> || std::same_as<T, std::int16_t> ||
    std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::uint64_t> || std::same_as<T, float> ||
    std::same_as<T, double>;

class AesEncryptor {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    static constexpr int keySize = 16;
    static constexpr int IvLength = 16;

    // The application key string: the build setting unless replaced. The key is its first 16 UTF-8
    // bytes, so a string of fewer bytes is refused (false, key unchanged).
    static bool SetKeyString(std::string_view keyString);
    static std::string keyString();

    // A new random 16-byte vector from a cryptographically strong source.
    static AesResult<Bytes> GenerateIV();

    // Byte forms.
    static AesResult<Bytes> Encrypt(ByteView buffer);  // vector (16 bytes) then ciphertext
    static AesResult<Bytes> Decrypt(ByteView buffer);  // of vector then ciphertext
    static AesResult<Bytes> EncryptIV(ByteView buffer, ByteView IV);
    static AesResult<Bytes> DecryptIV(ByteView buffer, ByteView IV);
    // Under a caller key of 16, 24 or 32 bytes.
    static AesResult<Bytes> EncryptKeyIV(ByteView buffer, ByteView key, ByteView IV);
    static AesResult<Bytes> DecryptKeyIV(ByteView buffer, ByteView key, ByteView IV);

    // Text forms: texts are UTF-8, enciphered bytes travel as Base64.
    static AesResult<std::string> Encrypt(std::string_view unencrypted);
    static AesResult<std::string> DecryptString(std::string_view encrypted);
    static AesResult<std::string> DecryptString(ByteView encrypted);
    static AesResult<std::string> Decrypt(std::string_view encrypted) { return DecryptString(encrypted); }
    static AesResult<std::string> EncryptIV(std::string_view unencrypted, ByteView vector);
    static AesResult<std::string> DecryptIV(std::string_view encrypted, ByteView vector);

    // Typed forms: the Base64 text of the random-IV form of the value's little-endian bytes.
    template <AesPrimitive T>
    static AesResult<std::string> Encrypt(T unencrypted) {
        const Bytes bytes = ToBytes(unencrypted);
        return EncryptToText(bytes);
    }

    // Each reads its type from the start of the plaintext and ignores any bytes behind it.
    static AesResult<bool> DecryptBool(ByteView encrypted) { return DecryptAs<bool>(encrypted); }
    static AesResult<char16_t> DecryptChar(ByteView encrypted) { return DecryptAs<char16_t>(encrypted); }
    static AesResult<double> DecryptDouble(ByteView encrypted) { return DecryptAs<double>(encrypted); }
    static AesResult<float> DecryptFloat(ByteView encrypted) { return DecryptAs<float>(encrypted); }
    static AesResult<std::int32_t> DecryptInt(ByteView encrypted) {
        return DecryptAs<std::int32_t>(encrypted);
    }
    static AesResult<std::int64_t> DecryptLong(ByteView encrypted) {
        return DecryptAs<std::int64_t>(encrypted);
    }
    static AesResult<std::int16_t> DecryptShort(ByteView encrypted) {
        return DecryptAs<std::int16_t>(encrypted);
    }
    static AesResult<std::uint32_t> DecryptUInt(ByteView encrypted) {
        return DecryptAs<std::uint32_t>(encrypted);
    }
    static AesResult<std::uint64_t> DecryptULong(ByteView encrypted) {
        return DecryptAs<std::uint64_t>(encrypted);
    }
    static AesResult<std::uint16_t> DecryptUShort(ByteView encrypted) {
        return DecryptAs<std::uint16_t>(encrypted);
    }

    static AesResult<bool> DecryptBool(std::string_view encrypted) { return DecryptTextAs<bool>(encrypted); }
    static AesResult<char16_t> DecryptChar(std::string_view encrypted) {
        return DecryptTextAs<char16_t>(encrypted);
    }
    static AesResult<double> DecryptDouble(std::string_view encrypted) {
        return DecryptTextAs<double>(encrypted);
    }
    static AesResult<float> DecryptFloat(std::string_view encrypted) {
        return DecryptTextAs<float>(encrypted);
    }
    static AesResult<std::int32_t> DecryptInt(std::string_view encrypted) {
        return DecryptTextAs<std::int32_t>(encrypted);
    }
    static AesResult<std::int64_t> DecryptLong(std::string_view encrypted) {
        return DecryptTextAs<std::int64_t>(encrypted);
    }
    static AesResult<std::int16_t> DecryptShort(std::string_view encrypted) {
        return DecryptTextAs<std::int16_t>(encrypted);
    }
    static AesResult<std::uint32_t> DecryptUInt(std::string_view encrypted) {
        return DecryptTextAs<std::uint32_t>(encrypted);
    }
    static AesResult<std::uint64_t> DecryptULong(std::string_view encrypted) {
        return DecryptTextAs<std::uint64_t>(encrypted);
    }
    static AesResult<std::uint16_t> DecryptUShort(std::string_view encrypted) {
        return DecryptTextAs<std::uint16_t>(encrypted);
    }

    // The little-endian bytes of a primitive value, and the value read from the start of `bytes`
    // (none when `bytes` is shorter than the type).
    template <AesPrimitive T>
    static Bytes ToBytes(T value);
    template <AesPrimitive T>
    static std::optional<T> FromBytes(ByteView bytes);

private:
    static AesResult<std::string> EncryptToText(ByteView bytes);
    static std::optional<Bytes> FromBase64(std::string_view text);

    template <AesPrimitive T>
    static AesResult<T> DecryptAs(ByteView encrypted) {
        const AesResult<Bytes> plain = Decrypt(encrypted);
        if (!plain) return plain.error();
        const std::optional<T> value = FromBytes<T>(plain.value());
        if (!value) return AesError::Argument;
        return *value;
    }

    template <AesPrimitive T>
    static AesResult<T> DecryptTextAs(std::string_view encrypted) {
        const std::optional<Bytes> bytes = FromBase64(encrypted);
        if (!bytes) return AesError::Format;
        return DecryptAs<T>(*bytes);
    }
};

template <AesPrimitive T>
AesEncryptor::Bytes AesEncryptor::ToBytes(T value) {
    if constexpr (std::same_as<T, bool>) {
        return Bytes{static_cast<std::uint8_t>(value ? 1 : 0)};
    } else {
        using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        const Bits bits = std::bit_cast<Bits>(value);
        Bytes bytes(sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        return bytes;
    }
}

template <AesPrimitive T>
std::optional<T> AesEncryptor::FromBytes(ByteView bytes) {
    if (bytes.size() < sizeof(T)) return std::nullopt;
    if constexpr (std::same_as<T, bool>) {
        return bytes[0] != 0;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Bits>(Bits{bytes[i]} << (8 * i));
        return std::bit_cast<T>(bits);
    }
}

}  // namespace Zendra
