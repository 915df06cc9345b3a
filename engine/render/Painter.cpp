#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

SDL_Color ToSdl(const Color& color) {
    const Color32 c(color);
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

struct Painter::Impl {
    struct TextKey {
        std::string text;
        int size;
        int wrap;
        Uint32 rgba;
        bool bold;
        int align;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const {
            return std::hash<std::string>()(k.text) ^ (std::hash<Uint32>()(k.rgba) * 31u) ^
                   static_cast<size_t>(k.size * 7919 + k.wrap * 104729 + k.bold + k.align * 3);
        }
    };
    struct TextPicture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = true;
    };

    SDL_Renderer* renderer;
    std::string fontPath;
    std::string boldFontPath;
    bool ttfStarted = false;
    int fontChecked = 0;  // 0 unknown, 1 opens, -1 fails
    std::string fontError;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<TextKey, TextPicture, TextKeyHash> texts;

    ~Impl() {
        for (auto& [key, picture] : texts) SDL_DestroyTexture(picture.texture);
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    bool StartTtf() {
        if (!ttfStarted && TTF_Init() == 0) ttfStarted = true;
        return ttfStarted;
    }

    TTF_Font* FontOf(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        TTF_Font* font = nullptr;
        if (StartTtf()) {
            font = TTF_OpenFont((bold ? boldFontPath : fontPath).c_str(), size);
            // A missing bold face falls back on the regular one rather than drawing no text.
            if (!font && bold) font = TTF_OpenFont(fontPath.c_str(), size);
            if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        }
        fonts[key] = font;
        return font;
    }

    TextPicture& Picture(const std::string& text, int size, const Color& color, bool bold, int wrap,
                         TextAlign align);
    void Copy(const TextPicture& picture, float x, float y);

    void SetColor(const Color& color) {
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        // Opaque shapes are copied rather than blended, which costs the software renderer far less.
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    // Horizontal spans of a shape given by its half-width at each row's centre, so discs and rounded
    // corners need no pixel loop.
    template <class HalfWidth>
    void FillRows(float top, float bottom, float centerX, HalfWidth halfWidth) {
        std::vector<SDL_FRect> rows;
        for (float y = std::floor(top); y < bottom; y += 1.0f) {
            const float half = halfWidth(y + 0.5f);
            if (half > 0) rows.push_back({centerX - half, y, 2 * half, 1.0f});
        }
        if (!rows.empty()) SDL_RenderFillRectsF(renderer, rows.data(), static_cast<int>(rows.size()));
    }
};

Painter::Painter(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
    m_impl->fontPath = std::move(fontPath);
    m_impl->boldFontPath = std::move(boldFontPath);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() = default;

bool Painter::CheckFont(std::string* error) {
    if (m_impl->fontChecked == 0) {
        if (!m_impl->StartTtf()) {
            m_impl->fontError = std::string("the text library does not start: ") + TTF_GetError();
        } else if (!m_impl->FontOf(16, false)) {
            m_impl->fontError = "the text font '" + m_impl->fontPath + "' does not open (" + TTF_GetError() +
                                "); install Debian's fonts-nanum or set m_szFontPath in data/render.json";
        }
        m_impl->fontChecked = m_impl->fontError.empty() ? 1 : -1;
    }
    if (error) *error = m_impl->fontError;
    return m_impl->fontChecked == 1;
}

void Painter::Clear(const Color& color) {
    m_impl->SetColor(color);
    SDL_RenderClear(m_impl->renderer);
}

void Painter::Fill(const Rect& rect, const Color& color) {
    if (color.a <= 0) return;
    m_impl->SetColor(color);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(m_impl->renderer, &r);
}

void Painter::FillRounded(const Rect& rect, float radius, const Color& color) {
    if (color.a <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    if (radius < 1) return Fill(rect, color);
    m_impl->SetColor(color);
    const SDL_FRect middle{rect.x, rect.y + radius, rect.width, rect.height - 2 * radius};
    SDL_RenderFillRectF(m_impl->renderer, &middle);
    const float cx = rect.x + rect.width / 2;
    const float inner = rect.width / 2 - radius;
    auto band = [&](float top, float circleY) {
        m_impl->FillRows(top, top + radius, cx, [&](float y) {
            const float dy = y - circleY;
            return inner + std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        });
    };
    band(rect.y, rect.y + radius);
    band(rect.yMax() - radius, rect.yMax() - radius);
}

void Painter::Frame(const Rect& rect, float thickness, const Color& color) {
    if (color.a <= 0 || thickness <= 0) return;
    thickness = std::min({thickness, rect.width / 2, rect.height / 2});
    Fill({rect.x, rect.y, rect.width, thickness}, color);
    Fill({rect.x, rect.yMax() - thickness, rect.width, thickness}, color);
    Fill({rect.x, rect.y + thickness, thickness, rect.height - 2 * thickness}, color);
    Fill({rect.xMax() - thickness, rect.y + thickness, thickness, rect.height - 2 * thickness}, color);
}

void Painter::Disc(const Vector2& center, float radius, const Color& color) {
    if (color.a <= 0 || radius <= 0) return;
    m_impl->SetColor(color);
    m_impl->FillRows(center.y - radius, center.y + radius, center.x, [&](float y) {
        const float dy = y - center.y;
        return std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    });
}

void Painter::Ring(const Vector2& center, float radius, float thickness, const Color& color) {
    if (color.a <= 0 || radius <= 0 || thickness <= 0) return;
    const float innerRadius = std::max(0.0f, radius - thickness);
    m_impl->SetColor(color);
    std::vector<SDL_FRect> spans;
    for (float y = std::floor(center.y - radius); y < center.y + radius; y += 1.0f) {
        const float dy = y + 0.5f - center.y;
        const float outer = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const float inner =
            std::abs(dy) < innerRadius ? std::sqrt(innerRadius * innerRadius - dy * dy) : 0.0f;
        if (outer <= inner) continue;
        spans.push_back({center.x - outer, y, outer - inner, 1.0f});
        spans.push_back({center.x + inner, y, outer - inner, 1.0f});
    }
    if (!spans.empty()) SDL_RenderFillRectsF(m_impl->renderer, spans.data(), static_cast<int>(spans.size()));
}

// The picture of a text, made once and kept while it is drawn each frame; a null texture when the text
// cannot be drawn. `wrap` 0 breaks at line breaks only.
Painter::Impl::TextPicture& Painter::Impl::Picture(const std::string& text, int size, const Color& color,
                                                   bool bold, int wrap, TextAlign align) {
    const SDL_Color c = ToSdl(color);
    TextKey key{text, size,
                wrap, (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a,
                bold, static_cast<int>(align)};
    auto found = texts.find(key);
    if (found == texts.end()) {
        TextPicture picture;
        if (TTF_Font* font = FontOf(size, bold)) {
            TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, wrap)) {
                picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
                picture.width = surface->w;
                picture.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        found = texts.emplace(std::move(key), picture).first;
    }
    found->second.used = true;
    return found->second;
}

namespace {

float AlignedX(const Rect& rect, float width, TextAlign align) {
    if (align == TextAlign::Left) return rect.x;
    if (align == TextAlign::Right) return rect.xMax() - width;
    return rect.x + (rect.width - width) / 2;
}

float AlignedY(const Rect& rect, float height, TextVerticalAlign vertical) {
    if (vertical == TextVerticalAlign::Top) return rect.y;
    if (vertical == TextVerticalAlign::Bottom) return rect.yMax() - height;
    return rect.y + (rect.height - height) / 2;
}

}  // namespace

void Painter::Impl::Copy(const TextPicture& picture, float x, float y) {
    if (!picture.texture) return;
    const SDL_FRect target{std::round(x), std::round(y), static_cast<float>(picture.width),
                           static_cast<float>(picture.height)};
    SDL_RenderCopyF(renderer, picture.texture, nullptr, &target);
}

void Painter::Picture(const FramePicture& picture, const Rect& rect, const Color& tint) {
    if (picture.isEmpty()) return;
    // Made again at each draw: a picture view shows one picture, so no cache is worth its bookkeeping.
    SDL_Texture* texture = SDL_CreateTexture(m_impl->renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    const Color32 c(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopyF(m_impl->renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
}

bool Painter::Text(const std::string& text, const Rect& rect, int size, const Color& color, TextAlign align,
                   bool bold) {
    if (!CheckFont(nullptr)) return false;
    if (text.empty() || color.a <= 0 || size <= 0) return true;
    const Impl::TextPicture& picture =
        m_impl->Picture(text, size, color, bold, std::max(1, static_cast<int>(rect.width)), align);
    m_impl->Copy(picture, AlignedX(rect, picture.width, align),
                 AlignedY(rect, picture.height, TextVerticalAlign::Middle));
    return true;
}

bool Painter::Text(const std::vector<TextRun>& runs, const Rect& rect, int size, TextAlign align,
                   TextVerticalAlign vertical, bool wrap) {
    if (!CheckFont(nullptr)) return false;
    if (runs.empty() || size <= 0) return true;
    if (runs.size() == 1) {
        const TextRun& run = runs.front();
        if (run.text.empty() || run.color.a <= 0) return true;
        const Impl::TextPicture& picture = m_impl->Picture(
            run.text, size, run.color, false, wrap ? std::max(1, static_cast<int>(rect.width)) : 0, align);
        m_impl->Copy(picture, AlignedX(rect, picture.width, align), AlignedY(rect, picture.height, vertical));
        return true;
    }
    // Several colours: the runs cut into lines at their line breaks, each piece drawn after the last.
    struct Piece {
        std::string text;
        Color color;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : runs) {
        size_t from = 0;
        for (size_t at; (at = run.text.find('\n', from)) != std::string::npos; from = at + 1) {
            if (at > from) lines.back().push_back({run.text.substr(from, at - from), run.color});
            lines.emplace_back();
        }
        if (from < run.text.size()) lines.back().push_back({run.text.substr(from), run.color});
    }
    TTF_Font* font = m_impl->FontOf(size, false);
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    float y = AlignedY(rect, lineHeight * static_cast<float>(lines.size()), vertical);
    for (const std::vector<Piece>& line : lines) {
        std::vector<const Impl::TextPicture*> pictures;
        float width = 0;
        for (const Piece& piece : line) {
            pictures.push_back(&m_impl->Picture(piece.text, size, piece.color, false, 0, TextAlign::Left));
            width += static_cast<float>(pictures.back()->width);
        }
        float x = AlignedX(rect, width, align);
        for (const Impl::TextPicture* picture : pictures) {
            if (picture->texture) m_impl->Copy(*picture, x, y);
            x += static_cast<float>(picture->width);
        }
        y += lineHeight;
    }
    return true;
}

void Painter::BeginFrame() {
    for (auto it = m_impl->texts.begin(); it != m_impl->texts.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = m_impl->texts.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
