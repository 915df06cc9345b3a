/*
 * Turns downloaded bytes into a picture that keeps both the bytes and their pixels. Decode asks
 * the installed decoder and fills the object, and ShowAs later hands the pixels to the display
 * bridge.
 */
#include "online/remote/RemotePicture.h"

#include <utility>

namespace Zendra {

namespace {

RemotePicture::Decoder& InstalledDecoder() {
    // Built at the first call, so SetDecoder works even while other static objects are still being
    // set up.
    static RemotePicture::Decoder s_decoder;
    return s_decoder;
}

}  // namespace

void RemotePicture::SetDecoder(Decoder decoder) {
    InstalledDecoder() = std::move(decoder);
}

std::shared_ptr<const RemotePicture> RemotePicture::Decode(std::vector<std::uint8_t> bytes,
                                                           std::string* error) {
    const Decoder& decoder = InstalledDecoder();
    if (!decoder) {
        if (error) *error = "no picture decoder is installed";
        return nullptr;
    }
    std::string why;
    std::optional<engine::FramePicture> decoded = decoder(bytes, &why);
    if (!decoded || decoded->isEmpty()) {
        if (error) *error = why.empty() ? "not a picture" : why;
        return nullptr;
    }
    auto picture = std::make_shared<RemotePicture>();
    // The decoder only read the bytes, so they can be moved in now without a copy.
    picture->m_bytes = std::move(bytes);
    picture->m_picture = std::move(*decoded);
    return picture;
}

void RemotePicture::ShowAs(const std::string& spriteName) const {
    if (engine::DesktopBridge* bridge = engine::DesktopBridge::Installed())
        bridge->ShowPicture(spriteName, m_picture);
}

}  // namespace Zendra
