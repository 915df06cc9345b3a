#pragma once
// The size in pixels of a picture file, read from its header without decoding it: what a sprite loaded by
// name is sized to natively. PNG only; none for bytes that are no such picture or too short to tell.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace Zendra {

std::optional<engine::Vector2> PictureSize(const std::vector<std::uint8_t>& bytes);

}  // namespace Zendra
