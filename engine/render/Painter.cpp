/*
 * Shapes become filled rectangles and one-pixel-high spans sent straight to the SDL renderer,
 * while textures and text pass through one copy routine that applies tint, blending and the
 * current turn. Text is first laid out into positioned pieces, then each piece is rasterised in
 * white and copied up to three times, for shadow, outline and letters. Layouts and text pictures
 * are cached with the frame number of their last use, so BeginFrame must run once a frame to
 * advance that number and drop stale entries. Fonts and text pictures are sized in output pixels,
 * and dividing by the pixel scale brings them back to the frame pixels used for placement.
 */
#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

SDL_Color ToSdl(const Color& color) {
    const Color32 c(color);
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

struct Painter::Impl {
    // A text's white picture: its words at one pixel size, weight and outline.
    struct GlyphKey {
        std::string text;
        int pixels;
        bool bold;
        int outline;
        bool operator==(const GlyphKey&) const = default;
    };
    // Mixes the fields GlyphKey compares, so equal keys hash alike; keys that collide are still
    // told apart by ==. For 16 pixels, outline 2 and bold the number mixed in is 126704 + 209458 +
    // 1 = 336163.
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const {
            return std::hash<std::string>()(k.text) ^
                   static_cast<size_t>(k.pixels * 7919 + k.outline * 104729 + (k.bold ? 1 : 0));
        }
    };
    struct CachedPicture {
        Picture picture;
        long lastUsed = 0;  // the frame it was last drawn in
    };
    // A laid out text: its pieces placed from the block's top left, in frame pixels.
    struct Piece {
        // Index into the runs given to Text, not a copy of the run: the colour is read from there
        // at draw time, which lets one cached layout serve differently coloured runs.
        std::size_t run;
        std::string text;
        // In output pixels, as FontOf expects, unlike the position and width below, which are
        // divided by the scale.
        int pixels;
        bool bold;
        std::size_t line;
        float x, y, width;
    };
    struct Layout {
        std::vector<Piece> pieces;
        // Indexed by Piece::line, with an entry for empty lines too, so each line can be aligned
        // on its own.
        std::vector<float> lineWidths;
        float height = 0;
        long lastUsed = 0;
    };
    // Frames a picture or layout is kept without being drawn: a text that comes back soon (a figure of a
    // counting number, a blinking word) finds it still there.
    static constexpr long kKeptFrames = 120;
    // Advanced by BeginFrame alone; the lastUsed values are compared with it.
    long frame = 0;

    // Borrowed: it is not destroyed here and has to outlive this object, whose destructor still
    // destroys textures made with it.
    SDL_Renderer* renderer;
    std::string fontPath;
    std::string boldFontPath;
    bool ttfStarted = false;
    int fontChecked = 0;  // 0 unknown, 1 opens, -1 fails
    std::string fontError;
    float scale = 1.0f;
    Turn turn;
    int textsMade = 0;
    // Keyed by output pixels, bold and outline. A null entry records a font that failed to open,
    // so the file is not tried again for every text.
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
    // References to elements of an unordered_map survive a rehash, so Glyphs and LayoutOf can
    // return them; they end when BeginFrame erases the entry.
    std::unordered_map<GlyphKey, CachedPicture, GlyphKeyHash> glyphs;
    std::unordered_map<std::string, Layout> layouts;

    // Pictures hold plain texture pointers, so they are released by hand. Fonts must be closed
    // before TTF_Quit, which shuts down the library they belong to.
    ~Impl() {
        for (auto& [key, cached] : glyphs) SDL_DestroyTexture(cached.picture.texture);
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    // Starts the library on first need and remembers success alone, so a failed start is tried
    // again at the next call, and the destructor's single TTF_Quit matches a single successful
    // TTF_Init.
    bool StartTtf() {
        if (!ttfStarted && TTF_Init() == 0) ttfStarted = true;
        return ttfStarted;
    }

    // The font at a size in output pixels, bold or not, with an outline of `outline` output pixels.
    TTF_Font* FontOf(int pixels, bool bold, int outline = 0) {
        auto key = std::make_tuple(pixels, bold, outline);
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        TTF_Font* font = nullptr;
        if (StartTtf()) {
            font = TTF_OpenFont((bold ? boldFontPath : fontPath).c_str(), pixels);
            // A missing bold face falls back on the regular one rather than drawing no text.
            if (!font && bold) font = TTF_OpenFont(fontPath.c_str(), pixels);
            // The outline is a setting of the font object itself, which is why it is part of the
            // key: plain and outlined letters of one size need separate fonts.
            if (font && outline > 0) TTF_SetFontOutline(font, outline);
        }
        fonts[key] = font;
        return font;
    }

    // Frame pixels to whole output pixels, at least 1 so that a tiny size still gives a usable
    // font: 14 at scale 1.5 gives 21. Zero also gives 1, so callers test for it first.
    int Pixels(int size) const { return std::max(1, static_cast<int>(std::lround(size * scale))); }

    const Picture& Glyphs(const std::string& text, int pixels, bool bold, int outline);
    const Layout& LayoutOf(const std::vector<TextRun>& runs, const TextStyle& style, float width);
    void Copy(const Picture& picture, const SDL_Rect* source, SDL_FRect target, const Color& tint,
              BlendMode blend);

    // Colour and blend mode are lasting state of the renderer, so each shape sets them before it
    // draws instead of relying on what the last one left.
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
        // Rows start on whole pixels and are sampled at their middle, then sent in one call. A
        // disc of radius 3 centred at y 10 covers rows 7 to 12; row 7 is sampled at 7.5, where the
        // half-width is sqrt(9 - 6.25), about 1.66, giving a span about 3.3 wide.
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
    // Opens no font yet: the paths are kept until CheckFont or a layout first asks FontOf for a
    // font.
    m_impl->renderer = renderer;
    m_impl->fontPath = std::move(fontPath);
    m_impl->boldFontPath = std::move(boldFontPath);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Painter::~Painter() = default;

bool Painter::CheckFont(std::string* error) {
    // The outcome, good or bad, is settled once; later calls repeat the stored answer and message.
    // Only the regular face is tested, since FontOf falls back on it when the bold one does not
    // open.
    if (m_impl->fontChecked == 0) {
        if (!m_impl->StartTtf()) {
            m_impl->fontError = std::string("the text library does not start: ") + TTF_GetError();
        } else if (!m_impl->FontOf(16, false)) {
            m_impl->fontError = "the text font '" + m_impl->fontPath + "' does not open (" + TTF_GetError() +
                                "); install Debian's fonts-nanum or set m_szFontPath in data/render.json";
        }
        m_impl->fontChecked = m_impl->fontError.empty() ? 1 : -1;
    }
    // Also written on success, when it empties the caller's string.
    if (error) *error = m_impl->fontError;
    return m_impl->fontChecked == 1;
}

// Unlike the shapes, a colour with zero alpha is not skipped here: it still overwrites the frame.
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
    // At most half the shorter side, so the two rounded bands cannot overlap: a 40 by 10 rectangle
    // asked for radius 8 gets 5, which leaves the middle part no height.
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    if (radius < 1) return Fill(rect, color);
    m_impl->SetColor(color);
    const SDL_FRect middle{rect.x, rect.y + radius, rect.width, rect.height - 2 * radius};
    SDL_RenderFillRectF(m_impl->renderer, &middle);
    const float cx = rect.x + rect.width / 2;
    // Half the length of the straight edge between two corners; the circle's half-width is added
    // to it row by row. With width 40 and radius 8 this is 12, and the row 7.5 above the circle's
    // centre gets 12 + sqrt(64 - 56.25), about 14.8.
    const float inner = rect.width / 2 - radius;
    auto band = [&](float top, float circleY) {
        m_impl->FillRows(top, top + radius, cx, [&](float y) {
            const float dy = y - circleY;
            return inner + std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        });
    };
    // The corner circles are centred on the lower edge of the top band and on the upper edge of
    // the bottom band, so each band is widest where it meets the middle.
    band(rect.y, rect.y + radius);
    band(rect.yMax() - radius, rect.yMax() - radius);
}

void Painter::Frame(const Rect& rect, float thickness, const Color& color) {
    if (color.a <= 0 || thickness <= 0) return;
    // Limits opposite bars to meeting in the middle: thickness 5 on a 10 by 6 rectangle becomes 3.
    // The side bars then run only between the top and bottom ones, so a translucent colour is not
    // blended twice in the corners.
    thickness = std::min({thickness, rect.width / 2, rect.height / 2});
    Fill({rect.x, rect.y, rect.width, thickness}, color);
    Fill({rect.x, rect.yMax() - thickness, rect.width, thickness}, color);
    Fill({rect.x, rect.y + thickness, thickness, rect.height - 2 * thickness}, color);
    Fill({rect.xMax() - thickness, rect.y + thickness, thickness, rect.height - 2 * thickness}, color);
}

void Painter::Disc(const Vector2& center, float radius, const Color& color) {
    if (color.a <= 0 || radius <= 0) return;
    m_impl->SetColor(color);
    // Rounding the top down can put the first row's middle outside the circle, where the root's
    // argument would be negative; it is held at 0, and FillRows drops a row without width.
    m_impl->FillRows(center.y - radius, center.y + radius, center.x, [&](float y) {
        const float dy = y - center.y;
        return std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    });
}

void Painter::Ring(const Vector2& center, float radius, float thickness, const Color& color) {
    if (color.a <= 0 || radius <= 0 || thickness <= 0) return;
    // A thickness of the whole radius or more leaves no hole, and the two spans of each row then
    // meet at the centre as a full disc.
    const float innerRadius = std::max(0.0f, radius - thickness);
    m_impl->SetColor(color);
    std::vector<SDL_FRect> spans;
    for (float y = std::floor(center.y - radius); y < center.y + radius; y += 1.0f) {
        const float dy = y + 0.5f - center.y;
        const float outer = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        // Rows above or below the hole have an inner half-width of 0. For radius 5 and thickness
        // 2, the row 0.5 from the centre has outer 4.97 and inner 2.96, so it gets two spans about
        // 2.02 wide, one on each side.
        const float inner =
            std::abs(dy) < innerRadius ? std::sqrt(innerRadius * innerRadius - dy * dy) : 0.0f;
        if (outer <= inner) continue;
        spans.push_back({center.x - outer, y, outer - inner, 1.0f});
        spans.push_back({center.x + inner, y, outer - inner, 1.0f});
    }
    if (!spans.empty()) SDL_RenderFillRectsF(m_impl->renderer, spans.data(), static_cast<int>(spans.size()));
}

float Painter::pixelScale() const {
    return m_impl->scale;
}

void Painter::setPixelScale(float scale) {
    // The scale is used as a divisor throughout the text code, so zero, negative, infinite and NaN
    // values fall back to 1.
    m_impl->scale = scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

void Painter::SetTurn(const Turn& turn) {
    // Stays in force for later pictures and texts until replaced or cleared; the shapes do not
    // read it.
    m_impl->turn = turn;
}

void Painter::ClearTurn() {
    m_impl->turn = Turn{};
}

void Painter::SetClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        return;
    }
    // Rounded outwards so that partly covered pixels stay drawable: x from 1.5 to 4.2 becomes 1 to
    // 5, a width of 4.
    const int x = static_cast<int>(std::floor(clip->x)), y = static_cast<int>(std::floor(clip->y));
    const SDL_Rect r{x, y, std::max(0, static_cast<int>(std::ceil(clip->xMax())) - x),
                     std::max(0, static_cast<int>(std::ceil(clip->yMax())) - y)};
    // An empty clip would mean none to the renderer: a clip outside the frame keeps everything out.
    const SDL_Rect nothing{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_impl->renderer, r.w > 0 && r.h > 0 ? &r : &nothing);
}

void Painter::Impl::Copy(const Picture& picture, const SDL_Rect* source, SDL_FRect target, const Color& tint,
                         BlendMode blend) {
    // A null texture is an ordinary case: Glyphs returns one for text that could not be
    // rasterised.
    if (!picture.texture || tint.a <= 0 || target.w <= 0 || target.h <= 0) return;
    const SDL_Color c = ToSdl(tint);
    // Tint, alpha and blend mode are stored on the texture, and a cached text picture is shared by
    // texts of different colours, so they are set again before every copy.
    SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture.texture, c.a);
    SDL_SetTextureBlendMode(picture.texture,
                            blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (turn.straight()) {
        SDL_RenderCopyF(renderer, picture.texture, source, &target);
        return;
    }
    // Moves the box to the other side of the mirror line, while the flip below reverses its
    // contents. With mirrorX 50, a box at 10 that is 20 wide lands at 100 - 10 - 20 = 70.
    if (turn.mirrored) target.x = 2 * turn.mirrorX - target.x - target.w;
    // SDL takes the pivot relative to the target's top left corner, so this must follow the
    // mirroring, which moves that corner.
    const SDL_FPoint center{turn.pivot.x - target.x, turn.pivot.y - target.y};
    SDL_RenderCopyExF(renderer, picture.texture, source, &target, turn.angle, &center,
                      turn.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::DrawPicture(const Picture& picture, const Rect& source, const Rect& target, const Color& tint,
                          BlendMode blend) {
    const SDL_Rect part{static_cast<int>(source.x), static_cast<int>(source.y),
                        static_cast<int>(source.width), static_cast<int>(source.height)};
    // An empty source is passed on as null, which SDL reads as the whole texture.
    const bool whole = source.width <= 0 || source.height <= 0;
    m_impl->Copy(picture, whole ? nullptr : &part, {target.x, target.y, target.width, target.height}, tint,
                 blend);
}

void Painter::DrawSliced(const Picture& picture, const RectOffset& border, float borderScale,
                         const Rect& target, const Color& tint, BlendMode blend) {
    if (!picture.texture) return;
    // Fits two opposite borders into the target by shrinking both by one factor: 12 and 8 in a
    // width of 10 are halved to 6 and 4, and the centre gets nothing. Borders that fit are
    // unchanged.
    auto edges = [](float low, float high, float size) {
        const float sum = low + high;
        const float shrink = sum > size && sum > 0 ? size / sum : 1.0f;
        return std::pair{low * shrink, high * shrink};
    };
    const float k = std::max(0.0f, borderScale);
    const auto [left, right] =
        edges(std::max(0.0f, border.left) * k, std::max(0.0f, border.right) * k, target.width);
    const auto [top, bottom] =
        edges(std::max(0.0f, border.top) * k, std::max(0.0f, border.bottom) * k, target.height);
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    // Four cut positions on each axis bound the three columns and rows. Source cuts use the
    // borders in texture pixels; target cuts use the scaled and fitted ones, so the cell at one
    // index in both grids matches.
    const float sourceX[4] = {0, std::min(w, border.left), std::max(0.0f, w - border.right), w};
    const float sourceY[4] = {0, std::min(h, border.top), std::max(0.0f, h - border.bottom), h};
    const float targetX[4] = {target.x, target.x + left, target.xMax() - right, target.xMax()};
    const float targetY[4] = {target.y, target.y + top, target.yMax() - bottom, target.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect part{static_cast<int>(sourceX[column]), static_cast<int>(sourceY[row]),
                                static_cast<int>(sourceX[column + 1] - sourceX[column]),
                                static_cast<int>(sourceY[row + 1] - sourceY[row])};
            // A border of 0 gives an empty column or row, and borders wider than the picture give
            // a negative centre; neither has anything to copy.
            if (part.w <= 0 || part.h <= 0) continue;
            // Each cell goes through Copy separately, but the pivot and mirror line are in frame
            // coordinates, so the cells turn together as one picture.
            m_impl->Copy(picture, &part,
                         {targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                          targetY[row + 1] - targetY[row]},
                         tint, blend);
        }
}

// The white picture of a text, made once and kept while it is drawn each frame; a null texture when the
// text cannot be drawn.
const Picture& Painter::Impl::Glyphs(const std::string& text, int pixels, bool bold, int outline) {
    GlyphKey key{text, pixels, bold, outline};
    auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        CachedPicture cached;
        // Counts attempts, including those that end without a texture.
        ++textsMade;
        if (TTF_Font* font = FontOf(pixels, bold, outline)) {
            if (SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                cached.picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
                if (cached.picture.texture)
                    SDL_SetTextureScaleMode(cached.picture.texture, SDL_ScaleModeLinear);
                // The size must be read before the surface is freed. It is in output pixels, so
                // Text divides it by the scale when placing the picture.
                cached.picture.width = surface->w;
                cached.picture.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        // Failures are stored too, with a null texture, so an undrawable text is not rasterised
        // again on every frame. From here the cache entry is what keeps the texture for later
        // release.
        found = glyphs.emplace(std::move(key), cached).first;
    }
    found->second.lastUsed = frame;
    return found->second.picture;
}

namespace {

// Takes the width of a single line, whereas AlignedY takes the height of the whole block. A
// centred line wider than the rectangle sticks out equally on both sides: 120 in a width of 100
// starts 10 to the left.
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

// What a number is written with.
constexpr const char* kFigures = "0123456789.,:+-%x ";

// A word with the spaces after it, or a line break (empty text).
struct Word {
    std::size_t run;
    std::string text;
    bool lineBreak;
};

// Splits on bytes, which cannot cut a UTF-8 character because space and newline never occur inside
// a multi-byte one. "a b\nc" gives "a ", "b", a line break and "c". Words do not reach across
// runs, so a line may also break where one run ends and the next begins.
std::vector<Word> Words(const std::vector<TextRun>& runs) {
    std::vector<Word> words;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& text = runs[run].text;
        std::size_t from = 0;
        while (from < text.size()) {
            if (text[from] == '\n') {
                words.push_back({run, {}, true});
                ++from;
                continue;
            }
            std::size_t end = text.find_first_of(" \n", from);
            if (end == std::string::npos) end = text.size();
            while (end < text.size() && text[end] == ' ') ++end;
            words.push_back({run, text.substr(from, end - from), false});
            from = end;
        }
    }
    return words;
}

}  // namespace

// The lines of styled runs broken at `width` (0: at line breaks only), each line's words of one run
// joined into one piece. Kept while drawn, whatever colours the runs have.
const Painter::Impl::Layout& Painter::Impl::LayoutOf(const std::vector<TextRun>& runs, const TextStyle& style,
                                                     float width) {
    // The key leaves out colours, alignment and the shadow, which Text applies while drawing, so
    // changing those reuses the layout.
    std::string key = std::to_string(Pixels(style.size)) + '|' + std::to_string(style.bold) + '|' +
                      std::to_string(style.lineSpacing) + '|' + std::to_string(static_cast<int>(width)) +
                      '|' + std::to_string(style.outline);
    for (const TextRun& run : runs)
        key += '\x1f' + std::to_string(run.size) + (run.bold ? "b" : "") + '\x1e' + run.text;
    auto found = layouts.find(key);
    if (found != layouts.end()) {
        found->second.lastUsed = frame;
        return found->second;
    }
    Layout layout;
    layout.lastUsed = frame;
    // A run's own size wins when it is above 0, while bold is added up: a bold style makes every
    // run bold.
    auto pixelsOf = [&](const TextRun& run) { return Pixels(run.size > 0 ? run.size : style.size); };
    auto boldOf = [&](const TextRun& run) { return run.bold || style.bold; };
    // Measures with the font without outline at output size and returns frame pixels: 30 output
    // pixels at scale 1.5 are 20. Empty text or a missing font measures 0.
    auto measure = [&](const std::string& text, int pixels, bool bold) {
        int w = 0, h = 0;
        TTF_Font* font = FontOf(pixels, bold);
        if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w) / scale;
    };
    // Words into lines.
    std::vector<std::vector<Word>> lines(1);
    float lineWidth = 0;
    for (Word& word : Words(runs)) {
        if (word.lineBreak) {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        const TextRun& run = runs[word.run];
        const float wordWidth = measure(word.text, pixelsOf(run), boldOf(run));
        std::string trimmed = word.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        // Whether a word fits is judged without its trailing spaces, though the line advances by
        // the full width. In a width of 100, after 70, a word 33 wide of which 29 is ink still
        // fits.
        const float inkWidth =
            trimmed.size() == word.text.size() ? wordWidth : measure(trimmed, pixelsOf(run), boldOf(run));
        // A word too wide for any line stays whole and overflows; the test for an empty line keeps
        // it from leaving a blank line before it.
        if (width > 0 && !lines.back().empty() && lineWidth + inkWidth > width) {
            // The spaces that ended the last line are not drawn.
            std::string& last = lines.back().back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
            lines.emplace_back();
            lineWidth = 0;
        }
        lineWidth += wordWidth;
        lines.back().push_back(std::move(word));
    }
    // Lines into pieces, each line as high as its largest font, the pieces on one baseline.
    float y = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::vector<Piece> pieces;
        for (const Word& word : lines[line]) {
            // Neighbouring words of one run are joined again, leaving the splitting to the step
            // that separates the figures.
            if (!pieces.empty() && pieces.back().run == word.run) {
                pieces.back().text += word.text;
                continue;
            }
            const TextRun& run = runs[word.run];
            pieces.push_back({word.run, word.text, pixelsOf(run), boldOf(run), line, 0, 0, 0});
        }
        // Numbers are set from one picture per figure, so a counting text makes no picture per value.
        std::vector<Piece> figures;
        // Every character in kFigures becomes its own piece and the stretches between stay
        // together: "Lv 12" gives "Lv", " ", "1" and "2". Multi-byte characters are kept whole,
        // since none of their bytes matches an ASCII figure.
        for (const Piece& piece : pieces) {
            std::string other;
            auto add = [&](std::string text) {
                figures.push_back(piece);
                figures.back().text = std::move(text);
            };
            for (char c : piece.text) {
                if (std::strchr(kFigures, c) == nullptr) {
                    other += c;
                    continue;
                }
                // The pending letters must go in before the figure to keep the order; exchange
                // also leaves the string empty for the next stretch.
                if (!other.empty()) add(std::exchange(other, {}));
                add(std::string(1, c));
            }
            if (!other.empty()) add(std::move(other));
        }
        pieces = std::move(figures);
        float ascent = 0, skip = 0;
        // A blank line has no piece to take a height from, so it uses the style's own font and
        // still takes up room.
        if (pieces.empty())
            if (TTF_Font* font = FontOf(Pixels(style.size), style.bold)) {
                ascent = static_cast<float>(TTF_FontAscent(font));
                skip = static_cast<float>(TTF_FontLineSkip(font));
            }
        for (const Piece& piece : pieces)
            if (TTF_Font* font = FontOf(piece.pixels, piece.bold)) {
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(font)));
                skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(font)));
            }
        float x = 0;
        for (Piece& piece : pieces) {
            piece.x = x;
            piece.width = measure(piece.text, piece.pixels, piece.bold);
            TTF_Font* font = FontOf(piece.pixels, piece.bold);
            // Lowers smaller fonts to the baseline of the tallest: with ascents of 20 and 12
            // output pixels at scale 2, the smaller piece moves down by 4 frame pixels.
            piece.y = y + (font ? (ascent - static_cast<float>(TTF_FontAscent(font))) / scale : 0.0f);
            x += piece.width;
            layout.pieces.push_back(std::move(piece));
        }
        layout.lineWidths.push_back(x);
        // Line spacing applies between lines and not after the last, so it does not upset vertical
        // centring: two lines of 20 at spacing 1.5 are 30 + 20 = 50 high.
        y += skip / scale * (line + 1 < lines.size() ? style.lineSpacing : 1.0f);
    }
    layout.height = y;
    return layouts.emplace(std::move(key), std::move(layout)).first->second;
}

void Painter::DrawFramePicture(const FramePicture& picture, const Rect& rect, const Color& tint) {
    if (picture.isEmpty()) return;
    // Made again at each draw: a picture view shows one picture, so no cache is worth its bookkeeping.
    SDL_Texture* texture = SDL_CreateTexture(m_impl->renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) return;
    // The last argument is the bytes in a row, four to a pixel without padding, so the picture
    // must hold width * height * 4 bytes.
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    const Color32 c(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    // Drawn directly rather than through Copy, so the current turn does not affect it.
    SDL_RenderCopyF(m_impl->renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
}

bool Painter::Text(const std::string& text, const Rect& rect, int size, const Color& color, TextAlign align,
                   bool bold) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.align = align;
    return Text(std::vector<TextRun>{{text, color}}, rect, style);
}

bool Painter::Text(const std::vector<TextRun>& runs, const Rect& rect, const TextStyle& style) {
    // A missing font is the one cause of false; text with nothing visible to draw returns true.
    if (!CheckFont(nullptr)) return false;
    if (runs.empty() || style.size <= 0) return true;
    bool visible = false;
    for (const TextRun& run : runs) visible = visible || (!run.text.empty() && run.color.a > 0);
    if (!visible) return true;
    Impl& impl = *m_impl;
    // A width of 0 tells LayoutOf not to wrap, so a wrapped text in a rectangle without width
    // passes 1 instead.
    const Impl::Layout& layout = impl.LayoutOf(runs, style, style.wrap ? std::max(1.0f, rect.width) : 0.0f);
    const float top = AlignedY(rect, layout.height, style.vertical);
    const float scale = impl.scale;
    // Straight text sits on whole output pixels, where it is sharpest.
    auto snap = [&](float v) { return impl.turn.straight() ? std::round(v * scale) / scale : v; };
    // The zero case is kept apart because Pixels gives at least 1 and would outline every text.
    const int outline = style.outline > 0 ? std::max(1, impl.Pixels(style.outline)) : 0;
    const bool shadow = style.shadowColor.a > 0;
    // Pass 0 draws the shadow, 1 the outline and 2 the letters, each over the whole text, so the
    // outline of one piece cannot cover the letters of its neighbour.
    for (int pass = shadow ? 0 : 1; pass < 3; ++pass) {
        if (pass == 1 && outline == 0) continue;
        for (const Impl::Piece& piece : layout.pieces) {
            const TextRun& run = runs[piece.run];
            if (run.color.a <= 0 || piece.text.empty()) continue;
            const float x = snap(AlignedX(rect, layout.lineWidths[piece.line], style.align) + piece.x);
            const float y = snap(top + piece.y);
            // The shadow copies the outline when there is one, else the letters.
            const bool outlined = pass == 1 || (pass == 0 && outline > 0);
            const Picture& picture =
                impl.Glyphs(piece.text, piece.pixels, piece.bold, outlined ? outline : 0);
            // An outlined picture is larger by the outline on every side, so it starts that much
            // further up and left to keep its letters under the plain ones.
            const float inset = outlined ? static_cast<float>(outline) / scale : 0.0f;
            const Vector2 offset = pass == 0 ? style.shadowOffset : Vector2::zero();
            // Shadow and outline alpha are multiplied by the run's, so they fade with the letters:
            // a shadow of 0.5 under a run at 0.4 is drawn at 0.2.
            const Color tint = pass == 0   ? Color(style.shadowColor.r, style.shadowColor.g,
                                                   style.shadowColor.b, style.shadowColor.a * run.color.a)
                               : pass == 1 ? Color(style.outlineColor.r, style.outlineColor.g,
                                                   style.outlineColor.b, style.outlineColor.a * run.color.a)
                                           : run.color;
            impl.Copy(picture, nullptr,
                      {x - inset + offset.x, y - inset + offset.y, static_cast<float>(picture.width) / scale,
                       static_cast<float>(picture.height) / scale},
                      tint, BlendMode::Normal);
        }
    }
    return true;
}

void Painter::BeginFrame() {
    Impl& impl = *m_impl;
    // References from Glyphs and LayoutOf must not be kept past this call, which may erase what
    // they point to.
    ++impl.frame;
    for (auto it = impl.glyphs.begin(); it != impl.glyphs.end();) {
        // A picture last drawn in frame 10 is kept through frame 130 and goes in frame 131. Its
        // texture is destroyed first, because erasing the entry would only drop the pointer.
        if (impl.frame - it->second.lastUsed > Impl::kKeptFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = impl.glyphs.erase(it);
        } else {
            ++it;
        }
    }
    // Layouts hold no SDL objects, so erasing them is enough. Fonts are not aged and stay open
    // until the painter is destroyed.
    std::erase_if(impl.layouts, [&impl](const auto& entry) {
        return impl.frame - entry.second.lastUsed > Impl::kKeptFrames;
    });
}

int Painter::textsMade() const {
    return m_impl->textsMade;
}

}  // namespace engine
