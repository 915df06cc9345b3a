#pragma once
// File helpers: a byte count as display text; objects kept as JSON files.
#include <cstdint>
#include <optional>
#include <string>

#include "core/log/DebugEmpty.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TextFile.h"
#include "engine/text/JsonRecord.h"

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

    // A new T read from the JSON file at `loadPath` (member names are the keys); none for a missing file
    // or text that is no JSON record of T, and a log line when the file holds no object at all.
    template <class T>
    static std::optional<T> LoadJsonToObject(const std::string& loadPath) {
        std::optional<std::string> text = engine::TextFile::Read(loadPath);
        if (!text) return std::nullopt;
        if (IsJsonNull(*text)) {
            Debug::LogError("UtilFile.LoadObject( " + loadPath + " ) - failed read json data");
            return std::nullopt;
        }
        return engine::JsonRecord::FromJson<T>(*text);
    }

    // Writes the JSON text of `saveObject` (indented with `prettyPrint`) to `savePath`, replacing the file
    // whole; false when it cannot be written, the old file then being untouched.
    template <class T>
    static bool SaveObjectToJson(const T& saveObject, const std::string& savePath, bool prettyPrint) {
        std::string error;
        return engine::AtomicFile::Replace(savePath, engine::JsonRecord::ToJson(saveObject, prettyPrint), error);
    }

private:
    static bool IsJsonNull(const std::string& text);
};

}  // namespace Zendra
