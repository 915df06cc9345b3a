#pragma once
// Packing and unpacking of 8- and 16-bit parts of two's-complement integers.
#include <cstdint>

namespace Zendra {

class UtilBytes {
public:
    // `highPart` shifted left by 16 OR the 16 bits of `lowPart` (the low part is not sign-extended).
    static constexpr std::int32_t MakeLong(std::int16_t lowPart, std::int16_t highPart) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(highPart)) << 16) |
                                         static_cast<std::uint16_t>(lowPart));
    }
    static constexpr std::int16_t LoWord(std::int32_t dword) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(dword) & 0xFFFF));
    }
    static constexpr std::int16_t HiWord(std::int32_t dword) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(dword) >> 16));
    }
    static constexpr std::int16_t MakeWord(std::uint8_t lowPart, std::uint8_t highPart) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>((highPart << 8) | lowPart));
    }
    static constexpr std::uint8_t LoByte(std::int16_t word) {
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) & 0xFF);
    }
    static constexpr std::uint8_t HiByte(std::int16_t word) {
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) >> 8);
    }
};

}  // namespace Zendra
