#include "engine/io/TextFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return Utf8::DecodeText(bytes);
}

}  // namespace engine
