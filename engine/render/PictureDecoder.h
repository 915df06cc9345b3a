#pragma once
// Picture file bytes (PNG, JPEG and the other formats the image library reads) decoded into RGBA pixels,
// for content that arrives from outside and must prove to be a picture before it is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopBridge.h"

namespace engine {

// None, with the reason in `error`, for bytes that are not a picture.
std::optional<FramePicture> DecodePicture(const std::vector<std::uint8_t>& bytes,
                                          std::string* error = nullptr);

}  // namespace engine
