/*
 * Holds the parts of Serializer that do not depend on the object type: the error line, whole-file
 * reading and whole-file writing, which its templates call around the formatter.
 */
#include "core/storage/Serializer.h"

#include "engine/io/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Zendra {

void Serializer::LogStreamError(const std::string& error, std::string_view streamText) {
    Debug::LogErrorFormat("DeSerialize Error!! \n{0} \nStream = {1}", error, std::string(streamText));
}

// The stream buffer iterators take each byte as it is, whitespace included, and replace what
// `bytes` held. An empty stream gives an empty vector and true.
bool Serializer::ReadStream(std::istream& stream, std::vector<std::uint8_t>& bytes) {
    if (!stream) return false;
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

bool Serializer::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code code;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // turned away here too.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "the file does not exist or is not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the file could not be opened";
        return false;
    }
    if (!ReadStream(file, bytes)) {
        error = "the file could not be read";
        return false;
    }
    return true;
}

// Written beside the target and renamed over it, so the target is always either the old file or the new.
bool Serializer::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The reason for a failure is dropped here, as Serialize promises only false.
    std::string error;
    return !path.empty() && engine::AtomicFile::Replace(path, bytes, error);
}

}  // namespace Zendra
