#include "core/storage/UtilFile.h"

#include "engine/text/Format.h"

namespace Zendra {

// The unit is chosen on the count as a float up to megabytes and as a double above, and the kilo- and
// megabyte quotients are float divisions, so 1024 * 1024 - 1 bytes reads "1024 KB".
std::string UtilFile::FileLengthToString(std::int64_t fileLength) {
    const auto f = static_cast<float>(fileLength);
    const auto d = static_cast<double>(fileLength);
    if (f < KILO_BYTE_SIZE) return std::to_string(fileLength) + " Bytes";
    if (f < MEGA_BYTE_SIZE) return engine::FormatArgs("{0:0.##}", f / KILO_BYTE_SIZE) + " KB";
    if (d < GIGA_BYTE_SIZE) return engine::FormatArgs("{0:0.##}", f / MEGA_BYTE_SIZE) + " MB";
    if (d < TERA_BYTE_SIZE) return engine::FormatArgs("{0:0.##}", d / GIGA_BYTE_SIZE) + " GB";
    return engine::FormatArgs("{0:0.##}", d / TERA_BYTE_SIZE) + " TB";
}

bool UtilFile::IsJsonNull(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first != std::string::npos && text.compare(first, last - first + 1, "null") == 0;
}

}  // namespace Zendra
