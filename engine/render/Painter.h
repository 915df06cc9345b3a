#pragma once
// Draws shapes, pictures and text on the renderer's frame in frame pixels (x to the right, y downwards):
// filled and rounded rectangles, frames, discs and rings, textures (whole or nine-sliced, tinted, faded
// or added), and UTF-8 text (Hangul included) in the configured font. Colours blend by their alpha.
//
// Text is rasterised white at the output's real pixel size (the pixel scale: output pixels per frame
// pixel) and tinted as it is drawn, so a text that changes colour or fades keeps its picture. Pictures
// and text can be turned about a pivot and mirrored (the turn); shapes are drawn straight. Made by the
// Renderer, which owns the drawing target.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/DesktopBridge.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RichText.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
enum class BlendMode { Normal, Additive };

// How pictures and text are placed: laid out straight, then mirrored about the vertical line at
// `mirrorX` when `mirrored`, then turned by `angle` degrees clockwise about `pivot`.
struct Turn {
    Vector2 pivot;
    float angle = 0;
    bool mirrored = false;
    float mirrorX = 0;

    bool straight() const { return angle == 0 && !mirrored; }
};

// The look of a text block. Sizes and offsets are frame pixels; a shadow offset has y downwards.
struct TextStyle {
    int size = 14;
    bool bold = false;
    float lineSpacing = 1.0f;
    int outline = 0;
    Color outlineColor = Color::black();
    Vector2 shadowOffset{1, 1};
    Color shadowColor{0, 0, 0, 0};
    TextAlign align = TextAlign::Center;
    TextVerticalAlign vertical = TextVerticalAlign::Middle;
    // Lines break at the rectangle's width between words (always at line breaks).
    bool wrap = true;
};

// A texture and its size in texture pixels. A blank picture (every pixel clear) needs no texture.
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool blank = false;
};

class Painter {
public:
    // Draws on `renderer` with the fonts of the two files; the font files are opened on first use.
    Painter(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The text font opens (checked once, at the first call); `error` says why not.
    bool CheckFont(std::string* error);

    // Output pixels per frame pixel (above 1 in a large window); text is rasterised at that size.
    float pixelScale() const;
    void setPixelScale(float scale);

    void Clear(const Color& color);
    void Fill(const Rect& rect, const Color& color);
    // A rectangle with corners rounded by `radius` pixels.
    void FillRounded(const Rect& rect, float radius, const Color& color);
    // The inside edge of `rect`, `thickness` pixels wide.
    void Frame(const Rect& rect, float thickness, const Color& color);
    void Disc(const Vector2& center, float radius, const Color& color);
    void Ring(const Vector2& center, float radius, float thickness, const Color& color);

    // The turn of the pictures and text drawn next; `ClearTurn` draws them straight again.
    void SetTurn(const Turn& turn);
    void ClearTurn();
    // Draws only inside `clip` (frame pixels) until cleared with null.
    void SetClip(const Rect* clip);

    // A part of a texture (`source` in texture pixels; empty: all of it) into `target`, tinted.
    void DrawPicture(const Picture& picture, const Rect& source, const Rect& target, const Color& tint,
                     BlendMode blend = BlendMode::Normal);
    // A picture whose borders (texture pixels, drawn `borderScale` frame pixels each) keep their size
    // while the centre stretches; borders wider than the target shrink in proportion.
    void DrawSliced(const Picture& picture, const RectOffset& border, float borderScale, const Rect& target,
                    const Color& tint, BlendMode blend = BlendMode::Normal);

    // Text of `size` pixels in `rect`: lines break at '\n' and at the rect's width, the block centred
    // vertically and aligned across. False when there is no font (nothing is drawn).
    bool Text(const std::string& text, const Rect& rect, int size, const Color& color,
              TextAlign align = TextAlign::Center, bool bold = false);
    // Text in styled runs (a run's size 0 takes the style's) placed in `rect` as the style says.
    bool Text(const std::vector<TextRun>& runs, const Rect& rect, const TextStyle& style);

    // A picture stretched over `rect`, its colours multiplied by the tint.
    void DrawFramePicture(const FramePicture& picture, const Rect& rect, const Color& tint);

    // Called once a frame: pictures and layouts of texts not drawn for a while are let go.
    void BeginFrame();
    // Text pictures made so far (tests, benchmarks): a text drawn again, in any colour, makes none.
    int textsMade() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
