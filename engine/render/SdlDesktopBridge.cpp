/*
 * Carries out desktop requests through SDL and the renderer; the calls that take an `error` report
 * failure by a false or empty result, with the reason written there when the caller gave a string.
 * Pictures to show are held in a map whose entries the painters registered in the sprite book read
 * from. Saving and loading share one pixel layout: packed rows, four bytes a pixel in the order R,
 * G, B, A.
 */
#include "engine/render/SdlDesktopBridge.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

SdlDesktopBridge::SdlDesktopBridge(Renderer& renderer) : m_renderer(renderer) {}

bool SdlDesktopBridge::SetClipboardText(const std::string& text, std::string* error) {
    // The clipboard belongs to the video subsystem; an offscreen run has none to write to.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        SetError(error, std::string("the clipboard was not written: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDesktopBridge::OpenUrl(const std::string& url, std::string* error) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        SetError(error, std::string("the link was not opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<FramePicture> SdlDesktopBridge::CaptureFrame() {
    return m_renderer.Capture();
}

void SdlDesktopBridge::ShowPicture(const std::string& spriteName, const FramePicture& picture) {
    auto& shown = m_pictures[spriteName];
    if (!shown) {
        shown = std::make_shared<FramePicture>();
        // The painter stays in the sprite book even after the bridge is gone, so it holds the
        // picture weakly: once the map has let go of it, the lock fails and nothing is drawn.
        std::weak_ptr<FramePicture> held = shown;
        m_renderer.sprites().Register(spriteName,
                                      [held](Painter& painter, const Rect& rect, const Color& tint) {
                                          if (auto current = held.lock())
                                              painter.DrawFramePicture(*current, rect, tint);
                                      });
    }
    *shown = picture;
}

bool SdlDesktopBridge::SavePng(const FramePicture& picture, const std::filesystem::path& file,
                               std::string* error) {
    if (picture.isEmpty()) {
        SetError(error, "an empty picture is not saved to '" + file.string() + "'");
        return false;
    }
    // The surface borrows the picture's pixels instead of copying them, hence the cast, and
    // freeing it leaves them alone. Its pitch is the packed row length: 100 pixels wide gives 400
    // bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) SetError(error, "the picture '" + file.string() + "' was not saved: " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

std::optional<FramePicture> SdlDesktopBridge::LoadPng(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // Brings whatever format the file decoded to into the picture's byte order. A failed load
    // passes through as null, so it shares the error path of a failed conversion.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, "the picture '" + file.string() + "' was not read: " + SDL_GetError());
        return std::nullopt;
    }
    FramePicture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface may pad its rows: `pitch` can be more than `w * 4`,
    // while the picture's rows are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace engine
