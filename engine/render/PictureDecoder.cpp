/*
 * Decodes a picture file held in memory into tightly packed RGBA rows, giving up with a reason at
 * the first step that fails.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {

std::optional<FramePicture> DecodePicture(const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no bytes");
    // SDL takes the size as an int, so a longer buffer would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too many bytes");
    // The 1 lets SDL_image close the memory stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) return fail(std::string("not a picture: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("the picture cannot be converted: ") + SDL_GetError());
    FramePicture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Row by row, because a surface's pitch may be wider than its pixels; for a width of 100, row
    // 2 is written from byte 800.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    if (picture.isEmpty()) return fail("the picture is empty");
    return picture;
}

}  // namespace engine
