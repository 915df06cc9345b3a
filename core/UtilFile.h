#pragma once
// File helpers: a byte count as display text.
#include <cstdint>
#include <string>

namespace Zendra {

class UtilFile {
public:
    static constexpr float KILO_BYTE_SIZE = 1024.0f;
    static constexpr float MEGA_BYTE_SIZE = 1024.0f * 1024.0f;
    static constexpr double GIGA_BYTE_SIZE = 1024.0 * 1024.0 * 1024.0;
    static constexpr double TERA_BYTE_SIZE = 1024.0 * 1024.0 * 1024.0 * 1024.0;

    // "1023 Bytes", "1.5 KB", "1024 KB", "1 MB", "2.25 GB", "1 TB": the largest unit the count reaches,
    // at most two decimals; below a kilobyte (negative counts too) the plain count.
    static std::string FileLengthToString(std::int64_t fileLength);
};

}  // namespace Zendra
