/*
 * Reads the whole file into memory and decodes it only after a complete read, so a failed read
 * gives no partial text.
 */
#include "engine/io/TextFile.h"

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/io/RegularFile.h"
#include "engine/text/Utf8.h"

namespace engine {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (RegularFile::ReadAll(path, bytes, error)) {
        case RegularFile::Status::Read:
            return Utf8::DecodeText(bytes);
        case RegularFile::Status::Missing:
            return std::nullopt;
        // NotAFile, TooLarge and Failed land here, as would any status added later, so a new
        // failure gets logged.
        default:
            Log::Write(LogLevel::Error, "TextFile: cannot read '" + path.string() + "': " + error);
            return std::nullopt;
    }
}

}  // namespace engine
