#pragma once
// A picture that came from the operator: its file bytes as downloaded and the pixels they decoded to.
// Decoding goes through the decoder the program installs (the drawing library's); without one no bytes
// count as a picture, so nothing unproven is cached or shown. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopBridge.h"

namespace Zendra {

class RemotePicture {
public:
    using Decoder =
        std::function<std::optional<engine::FramePicture>(const std::vector<std::uint8_t>&, std::string*)>;

    // The installed decoder (none: every decode fails).
    static void SetDecoder(Decoder decoder);

    // The picture of `bytes`; none, with the reason in `error`, when they are not a picture.
    static std::shared_ptr<const RemotePicture> Decode(std::vector<std::uint8_t> bytes, std::string* error);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    const engine::FramePicture& picture() const { return m_picture; }
    int width() const { return m_picture.width; }
    int height() const { return m_picture.height; }

    // Makes the picture drawable as the sprite `spriteName` where a display bridge is installed.
    void ShowAs(const std::string& spriteName) const;

private:
    std::vector<std::uint8_t> m_bytes;
    engine::FramePicture m_picture;
};

}  // namespace Zendra
