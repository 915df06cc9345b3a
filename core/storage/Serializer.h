#pragma once
// Objects to files and back in the binary object-graph format, over the engine's binary formatter.
// Nothing here throws: a failed write is false, a failed read is the caller's default and an error line.
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "engine/serialization/BinaryFormatter.h"

namespace Zendra {

class Serializer {
public:
    // Writes `Value` to the file with a plain formatter (no surrogates). The value is serialised first and
    // the file then replaced as a whole, so a value that cannot be serialised, or a write cut short,
    // leaves the file as it was. False on any error, without a log line. A table (a std::map from int,
    // long or text to a record or scalar) is written this way too, as a dictionary, and reported the same
    // way rather than thrown.
    template <class T>
    static bool Serialize(const std::string& szFilePath, const T& Value) {
        std::vector<std::uint8_t> bytes;
        if (!engine::BinaryFormatter().Serialize(Value, bytes)) return false;
        return WriteFile(szFilePath, bytes);
    }

    // The next graph of `stream` read with `bin` (a plain formatter when null); the stream is left just
    // after that graph, so a graph written after it is read by the next call. `defaultValue` and an error
    // line when the stream can't be read or holds anything but a T (for a table T, bytes holding a list
    // or a dictionary of other types give the default).
    template <class T>
    static T DeSerialize(std::istream& stream, const engine::BinaryFormatter* bin, const T& defaultValue) {
        if (!stream) {
            LogStreamError("the stream could not be read", "stream");
            return defaultValue;
        }
        return FromInput(stream, bin, defaultValue, "stream");
    }

    template <class T>
    static T DeSerialize(std::span<const std::uint8_t> buffer, const engine::BinaryFormatter* bin,
                         const T& defaultValue) {
        return FromInput(buffer, bin, defaultValue, "memory stream");
    }

    // The graph in an existing file; a file that can't be opened logs with its path.
    template <class T>
    static T DeSerialize(const std::string& szFilePath, const engine::BinaryFormatter* bin, const T& defaultValue) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFile(szFilePath, bytes, error)) {
            Debug::LogErrorFormat("DeSerialize Error!! \n{0} \nfile path = {1}", error, szFilePath);
            return defaultValue;
        }
        const std::span<const std::uint8_t> view(bytes);
        return FromInput(view, bin, defaultValue, "file stream of " + szFilePath);
    }

private:
    // `input` is a byte span or a stream.
    template <class Input, class T>
    static T FromInput(Input& input, const engine::BinaryFormatter* bin, const T& defaultValue,
                       std::string_view streamText) {
        const engine::BinaryFormatter plain;
        T value = defaultValue;
        std::string error;
        if (!(bin ? *bin : plain).Deserialize(input, value, &error)) {
            LogStreamError(error, streamText);
            return defaultValue;
        }
        return value;
    }

    static void LogStreamError(const std::string& error, std::string_view streamText);
    static bool ReadStream(std::istream& stream, std::vector<std::uint8_t>& bytes);
    static bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
    static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace Zendra
