#pragma once
// A data file of the data folder read as a JSON record, for the editor's data that the game ships: none,
// with an error log line naming the reader and the file, when the file is missing or does not read.
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"

namespace engine {

template <class T>
std::optional<T> LoadJsonResource(const std::string& path, const std::string& reader) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Write(LogLevel::Error, reader + ": data '" + path + "' is missing");
        return std::nullopt;
    }
    std::string error;
    std::optional<T> record = JsonRecord::FromJson<T>(*text, &error);
    if (!record) Log::Write(LogLevel::Error, reader + ": data '" + path + "' is malformed: " + error);
    return record;
}

}  // namespace engine
