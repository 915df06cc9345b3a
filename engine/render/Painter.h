#pragma once
// Draws shapes and text on the renderer's frame in screen pixels (x to the right, y downwards): filled and
// rounded rectangles, frames, discs and rings, and UTF-8 text (Hangul included) in the configured font.
// Colours blend by their alpha. Made by the Renderer, which owns the drawing target.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/DesktopBridge.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"

struct SDL_Renderer;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Painter {
public:
    // Draws on `renderer` with the fonts of the two files; the font files are opened on first use.
    Painter(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The text font opens (checked once, at the first call); `error` says why not.
    bool CheckFont(std::string* error);

    void Clear(const Color& color);
    void Fill(const Rect& rect, const Color& color);
    // A rectangle with corners rounded by `radius` pixels.
    void FillRounded(const Rect& rect, float radius, const Color& color);
    // The inside edge of `rect`, `thickness` pixels wide.
    void Frame(const Rect& rect, float thickness, const Color& color);
    void Disc(const Vector2& center, float radius, const Color& color);
    void Ring(const Vector2& center, float radius, float thickness, const Color& color);

    // Text of `size` pixels in `rect`: lines break at '\n' and at the rect's width, the block centred
    // vertically and aligned across. False when there is no font (nothing is drawn).
    bool Text(const std::string& text, const Rect& rect, int size, const Color& color,
              TextAlign align = TextAlign::Center, bool bold = false);
    // Text in colour runs placed in `rect` as the alignments say; one run breaks at the rect's width
    // when `wrap` is on, several runs break at their line breaks only.
    bool Text(const std::vector<TextRun>& runs, const Rect& rect, int size, TextAlign align,
              TextVerticalAlign vertical, bool wrap);

    // A picture stretched over `rect`, its colours multiplied by the tint.
    void Picture(const FramePicture& picture, const Rect& rect, const Color& tint);

    // Called once a frame: pictures of texts not drawn in the last frame are let go.
    void BeginFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
