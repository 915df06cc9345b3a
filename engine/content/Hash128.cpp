/*
 * Turns bytes into a 16-byte MD5 digest and converts that digest to and from hexadecimal text. A
 * hash starts as all zeros, and that state doubles as the mark of "no digest", which `isValid`
 * tests.
 */
#include "engine/content/Hash128.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace engine {

Hash128 Hash128::Compute(std::span<const std::uint8_t> bytes) {
    Hash128 hash;
    // The deleter frees the context on each way out, and accepts the null a failed allocation
    // leaves.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    // MD5 serves as a content digest against damaged or mixed-up files, not as a defence against forgery.
    if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1)
        EVP_DigestFinal_ex(context.get(), hash.m_bytes.data(), &length);
    // If a step before the final one failed, the bytes are still zero and `isValid` is false.
    return hash;
}

std::optional<Hash128> Hash128::Parse(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167, which `ToString` splits
        // back into 10 and 7.
        hash.m_bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

std::string Hash128::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t b : m_bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0f];
    }
    return text;
}

bool Hash128::isValid() const {
    return std::any_of(m_bytes.begin(), m_bytes.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace engine
