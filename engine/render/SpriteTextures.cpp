/*
 * Turns sprite names into textures through two caches: file pictures stay until this object is
 * destroyed, painted ones are swept by BeginFrame. A painted sprite is drawn with the same SDL
 * renderer that draws the frame, so Paint notes its target, clip and scale and puts them back.
 * Pictures that could not be made are cached too, with a null texture, so they are not tried again
 * at every request.
 */
#include "engine/render/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct SpriteTextures::Impl {
    struct PaintedKey {
        std::string name;
        int width, height;
        bool faded;
        bool operator==(const PaintedKey&) const = default;
    };
    struct PaintedKeyHash {
        size_t operator()(const PaintedKey& k) const {
            // Width and height have different factors so that swapped sizes hash apart: 10 x 20
            // adds up to 2173770, 20 x 10 to 1205670. Painted caps both at 4096, which keeps the
            // sum within an int.
            return std::hash<std::string>()(k.name) ^
                   static_cast<size_t>(k.width * 7919 + k.height * 104729 + k.faded);
        }
    };
    struct Cached {
        Picture picture;
        // Set by each request, cleared by BeginFrame.
        bool used = true;
    };

    // The renderer, painter and book are borrowed and must outlive this object; the textures in
    // both maps are owned by it.
    SDL_Renderer* renderer;
    Painter& painter;
    const SpriteBook& book;
    std::unordered_map<std::string, Picture> loaded;
    std::unordered_map<PaintedKey, Cached, PaintedKeyHash> painted;
    int paintsMade = 0;

    Impl(SDL_Renderer* r, Painter& p, const SpriteBook& b) : renderer(r), painter(p), book(b) {}
    ~Impl() {
        for (auto& [name, picture] : loaded) SDL_DestroyTexture(picture.texture);
        for (auto& [key, cached] : painted) SDL_DestroyTexture(cached.picture.texture);
    }

    Picture Paint(const SpriteBook::Painted& sprite, int width, int height, Vector2 size, bool faded);
};

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Painter& painter, const SpriteBook& book)
    : m_impl(std::make_unique<Impl>(renderer, painter, book)) {}

SpriteTextures::~SpriteTextures() = default;

const Picture& SpriteTextures::Loaded(const std::string& name) {
    auto found = m_impl->loaded.find(name);
    if (found != m_impl->loaded.end()) return found->second;
    Picture picture;
    std::string where;
    const std::vector<std::uint8_t> bytes = m_impl->book.FileBytes(name, where);
    if (bytes.empty()) {
        Log::Write(LogLevel::Error,
                   "The sprite '" + name + "' has no picture (" + where + " is empty or missing)");
    } else if (SDL_Surface* surface =
                   IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)) {
        // The texture gets its own copy of the pixels, so the surface and the file's bytes can go
        // afterwards.
        picture.texture = SDL_CreateTextureFromSurface(m_impl->renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
        if (picture.texture) SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    } else {
        Log::Write(LogLevel::Error,
                   "The sprite '" + name + "' does not decode from " + where + ": " + IMG_GetError());
    }
    // Stored on failure as well, which is what keeps the error from being logged again. The map
    // does not move its elements, so the returned reference survives later insertions.
    return m_impl->loaded.emplace(name, picture).first->second;
}

// Paints into a target texture at the output's pixel size, then keeps the colours as a plain texture: the
// target holds them multiplied by their alpha (what blending onto a clear picture gives), which is taken
// out again so the picture blends as the shapes would have.
Picture SpriteTextures::Impl::Paint(const SpriteBook::Painted& sprite, int width, int height, Vector2 size,
                                    bool faded) {
    Picture picture;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return picture;
    // Noted before the switch, because a texture target starts with its own clip and scale; the
    // frame's drawing must find its own again afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    // A new target's contents are undefined, so it is cleared to transparent first.
    SDL_RenderClear(renderer);
    const float margin = sprite.overhang;
    const float wide = size.x * (1 + 2 * margin), high = size.y * (1 + 2 * margin);
    // The painter works in frame pixels and this scale takes them to the target's. A 100 x 50
    // sprite with overhang 0.1 at pixel scale 2 has a 240 x 120 target: `wide` is 120, the scale
    // 2, and the rectangle starts at (10, 5), leaving room for the overhang on each side.
    SDL_RenderSetScale(renderer, static_cast<float>(width) / wide, static_cast<float>(height) / high);
    painter.ClearTurn();
    const Rect rect{size.x * margin, size.y * margin, size.x, size.y};
    (faded && sprite.faded ? sprite.faded : sprite.paint)(painter, rect, Color::white());
    SDL_RenderSetScale(renderer, 1, 1);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    // Reads from the current target, so it has to come before the previous one is restored.
    const bool read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_DestroyTexture(target);
    if (!read) return picture;
    picture.width = width;
    picture.height = height;
    // A picture with no visible pixel is marked blank and keeps a null texture.
    picture.blank =
        std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel >> 24 == 0; });
    if (picture.blank) return picture;
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t a = pixel >> 24;
        if (a == 0 || a == 255) continue;
        // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 becomes (16320 + 64) /
        // 128 = 128. The cap holds back a channel that rounding left above its alpha. Alpha 0 is
        // skipped to avoid dividing by zero, and 255 would change nothing.
        auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        pixel = (a << 24) | (straight((pixel >> 16) & 255) << 16) | (straight((pixel >> 8) & 255) << 8) |
                straight(pixel & 255);
    }
    picture.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!picture.texture) return picture;
    SDL_UpdateTexture(picture.texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return picture;
}

const Picture& SpriteTextures::Painted(const std::string& name, const SpriteBook::Painted& painted,
                                       Vector2 size, bool faded) {
    static const Picture none;
    const float scale = m_impl->painter.pixelScale();
    const float grow = 1 + 2 * painted.overhang;
    const int width = static_cast<int>(std::lround(size.x * grow * scale));
    const int height = static_cast<int>(std::lround(size.y * grow * scale));
    // A size that rounds to nothing, or beyond 4096 on a side, gets the shared empty picture
    // without painting or caching.
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return none;
    // The see-through look gets its own entry only if the sprite has a separate paint for it;
    // otherwise both looks share one picture.
    Impl::PaintedKey key{name, width, height, faded && painted.faded};
    auto found = m_impl->painted.find(key);
    if (found == m_impl->painted.end()) {
        ++m_impl->paintsMade;
        // The key holds rounded sizes, so at scale 1 without overhang a width of 99.6 reuses the
        // picture made for 100.2; both give 100.
        Impl::Cached cached{m_impl->Paint(painted, width, height, size, faded), true};
        found = m_impl->painted.emplace(std::move(key), cached).first;
    }
    found->second.used = true;
    return found->second.picture;
}

void SpriteTextures::BeginFrame() {
    // An entry survives if it was requested since the last call. One painted in frame 1 has its
    // mark cleared before frame 2; if frame 2 does not ask for it, the call before frame 3
    // destroys it, and references to its picture end there.
    for (auto it = m_impl->painted.begin(); it != m_impl->painted.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = m_impl->painted.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

int SpriteTextures::paintsMade() const {
    return m_impl->paintsMade;
}

}  // namespace engine
