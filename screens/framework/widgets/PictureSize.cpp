#include "screens/framework/widgets/PictureSize.h"

#include <algorithm>
#include <array>

namespace Zendra {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 4> kHeaderChunk{'I', 'H', 'D', 'R'};
// Signature, the header chunk's length and type, then its width and height.
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeaderEnd = 24;

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::optional<engine::Vector2> PictureSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kHeaderEnd) return std::nullopt;
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) return std::nullopt;
    if (!std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), bytes.begin() + 12)) return std::nullopt;
    const std::uint32_t width = BigEndian(bytes, kWidthAt);
    const std::uint32_t height = BigEndian(bytes, kWidthAt + 4);
    // The format allows no empty picture and nothing beyond 2^31 - 1 on a side.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return engine::Vector2(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace Zendra
