#pragma once
// The file layout of the plain preference store: binary, self-describing, with a magic, a version and a
// checksum, so that any damage to the file is found when it is read instead of turning into wrong values.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsFile {
public:
    // One stored value; a key holds one value of one of these types.
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Layout, every number little-endian:
    //   MAGIC (8 bytes), VERSION (u32), entry count (u32),
    //   per entry: type byte ('i' int32, 'f' float32 bits, 's' string), key length (u32), key bytes,
    //              the value: 4 bytes, or for a string its length (u32) and bytes;
    //   CRC-32 (IEEE 802.3) of every byte before it (u32).
    // Keys and strings are raw bytes, so any UTF-8 text (newlines and NUL too) survives unchanged.
    static constexpr std::string_view MAGIC{"GSPREFS\n", 8};
    static constexpr std::uint32_t VERSION = 1;

    // The file bytes of `entries`; none when a key or string is too long for a 32-bit length.
    static std::optional<std::vector<std::uint8_t>> Encode(const Entries& entries);

    // The entries of `bytes`; none when the bytes are not a whole, intact file of this layout, with the
    // reason in `error` (wrong magic, checksum mismatch, unknown version, cut short, bad entry, ...).
    static std::optional<Entries> Decode(std::span<const std::uint8_t> bytes, std::string& error);

    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
