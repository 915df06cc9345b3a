#pragma once
// A 128-bit content hash: the digest of a bundle's bytes, written as 32 lower-case hexadecimal digits.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash128 {
public:
    Hash128() = default;

    // The digest of `bytes`.
    static Hash128 Compute(std::span<const std::uint8_t> bytes);
    static Hash128 Compute(std::string_view text) {
        return Compute(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // Exactly 32 hexadecimal digits (either case); none otherwise.
    static std::optional<Hash128> Parse(std::string_view hex);

    std::string ToString() const;
    bool isValid() const;
    bool operator==(const Hash128&) const = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

}  // namespace engine
