/*
 * Paints the interface and particles of the entity trees into one frame, in a window or a memory
 * surface, and reads it back. CreateWindow or CreateOffscreen fills a Handles, which the
 * constructor takes over for its painters and textures. Draw and DrawIfChanged update the
 * canvases, collect items and particles and pass them to DrawItems, where Place turns each item's
 * corners into a rectangle plus a turn. DrawItems leaves the frame's signature in m_drawn;
 * DrawIfChanged compares against it, and window events in PumpEvents set m_stale to force a
 * redraw. Layout heights count upwards, frame heights downwards.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/render/WindowWatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// Owns the SDL objects, so that an early return while creating a renderer releases whatever exists
// by then.
struct Renderer::Handles {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* white = nullptr;  // one white pixel, tinted into plain rectangles that are turned or added
    bool videoStarted = false;

    // Goes from what depends to what it depends on: the texture, the renderer, then the surface a
    // software renderer draws into or the window it presents to, and the video subsystem last.
    ~Handles() {
        if (white) SDL_DestroyTexture(white);
        // A window the display already destroyed is not destroyed again: the display's answer to that
        // would end the process with an error.
        const bool lost = window && WindowWatch::Lost();
        if (renderer && !lost) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window && !lost) SDL_DestroyWindow(window);
        if (window) WindowWatch::Stop();
        if (videoStarted && !lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

struct Placement {
    Rect rect;      // straight, in frame pixels
    Turn turn;      // how it is turned and mirrored
    Vector2 scale;  // frame pixels per unit of the entity's own rectangle
};

// Turns a point back by the angle about the pivot, with y downwards. At 90 degrees a point 10
// below the pivot goes back to 10 right of it.
Vector2 Unturned(const Vector2& point, const Vector2& pivot, float cosine, float sine) {
    const Vector2 d = point - pivot;
    return {pivot.x + d.x * cosine + d.y * sine, pivot.y - d.x * sine + d.y * cosine};
}

}  // namespace

// m_hasWindow reads the member, as the parameter has been moved from by then; m_handles therefore
// has to be declared before it in the class.
Renderer::Renderer(int width, int height, std::unique_ptr<Handles> handles, const RenderSettings& settings)
    : m_width(width),
      m_height(height),
      m_handles(std::move(handles)),
      m_hasWindow(m_handles->window != nullptr) {
    // Built in this order because the textures take the painter, and the particle painter takes
    // both.
    m_painter =
        std::make_unique<Painter>(m_handles->renderer, settings.m_szFontPath, settings.m_szBoldFontPath);
    m_textures = std::make_unique<SpriteTextures>(m_handles->renderer, *m_painter, m_sprites);
    m_particles = std::make_unique<ParticlePainter>(m_handles->renderer, *m_painter, m_sprites, *m_textures);
    m_handles->white =
        SDL_CreateTexture(m_handles->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xffffffff;
    if (m_handles->white) SDL_UpdateTexture(m_handles->white, nullptr, &white, 4);
    // The layout of the user interface fits the screen the frame stands for.
    DisplaySettings::SetResolution(width, height, DisplaySettings::fullScreen());
}

Renderer::~Renderer() {
    // Their textures belong to the renderer, which goes with the handles.
    m_particles.reset();
    m_textures.reset();
    m_painter.reset();
}

// Needs no display: a software renderer draws into a surface in memory. Returns null, with the
// reason in error, for an empty size, a failed surface or a font that does not pass the check.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const RenderSettings& settings,
                                                    std::string* error) {
    if (width < 1 || height < 1) {
        SetError(error,
                 "the frame size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (handles->surface) handles->renderer = SDL_CreateSoftwareRenderer(handles->surface);
    if (!handles->renderer) {
        SetError(error, std::string("no offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> made(new Renderer(width, height, std::move(handles), settings));
    if (!made->m_painter->CheckFont(error)) return nullptr;
    return made;
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const RenderSettings& settings, std::string* error) {
    auto handles = std::make_unique<Handles>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("no display for a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    handles->videoStarted = true;
    // Without a display SDL falls back on drivers that draw nowhere; a window there would show nobody
    // anything, unless they were asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SetError(error, "no display for a window (only the '" + driver + "' video driver is available)");
        return nullptr;
    }
    // A scale that is not positive counts as 1. The default 720x1280 at 0.6 opens a window of
    // 432x768.
    const float scale = settings.m_fWindowScale > 0 ? settings.m_fWindowScale : 1.0f;
    // Pictures the window scales are smoothed, not picked pixel by pixel.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    handles->window =
        SDL_CreateWindow(settings.m_szTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, static_cast<int>(settings.m_iWidth * scale)),
                         std::max(1, static_cast<int>(settings.m_iHeight * scale)),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Presenting waits for the display's refresh where the driver can; any renderer will do otherwise.
    if (handles->window)
        handles->renderer =
            SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Second try with no demands, which also accepts a renderer without vsync or render targets.
    if (handles->window && !handles->renderer) handles->renderer = SDL_CreateRenderer(handles->window, -1, 0);
    if (!handles->renderer) {
        SetError(error, std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // The frame keeps its size; the window scales it to fit.
    SDL_RenderSetLogicalSize(handles->renderer, settings.m_iWidth, settings.m_iHeight);
    // The scale quality hint has to be set by now: SDL reads it when a texture is created, and the
    // constructor creates the first ones.
    std::unique_ptr<Renderer> made(
        new Renderer(settings.m_iWidth, settings.m_iHeight, std::move(handles), settings));
    if (!made->m_painter->CheckFont(error)) return nullptr;
    WindowWatch::Start(made->m_handles->window);
    return made;
}

// Gives an empty rectangle for an entity without a rect transform. In a frame 1280 high, corners
// between y 100 and 300 come out between 980 and 1180.
Rect Renderer::ScreenRect(const Entity& entity) const {
    auto* rect = dynamic_cast<const RectTransform*>(entity.transform());
    if (!rect) return {};
    // Turned rectangles are drawn by their bounds.
    float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    // The layout counts screen pixels from the lower left, upwards.
    return Rect::MinMaxRect(xMin, m_height - yMax, xMax, m_height - yMin);
}

namespace {

// Where an entity's rectangle lies in the frame: straight, then turned about its pivot. False for an
// entity without a rect transform or a rectangle drawn as nothing.
bool Place(const Entity& entity, int frameHeight, Placement& placement) {
    auto* rect = dynamic_cast<const RectTransform*>(entity.transform());
    if (!rect) return false;
    const Rect local = rect->rect();
    // Also keeps the divisions for the scale below from meeting a zero.
    if (local.width <= 0 || local.height <= 0) return false;
    // The layout counts from the lower left upwards, the frame from the top left downwards.
    auto frame = [frameHeight](const Vector3& world) {
        return Vector2{world.x, static_cast<float>(frameHeight) - world.y};
    };
    const std::array<Vector3, 4> world =
        rect->GetWorldCorners();  // lower left, upper left, upper right, lower right
    const Vector2 lowerLeft = frame(world[0]), upperLeft = frame(world[1]), lowerRight = frame(world[3]);
    const Vector2 up = upperLeft - lowerLeft;
    const float height = up.magnitude(), width = (lowerRight - lowerLeft).magnitude();
    // isfinite catches NaN, for which the comparisons before it are false.
    if (height < 1e-4f || width < 1e-4f || !std::isfinite(height) || !std::isfinite(width)) return false;
    // The angle that turns the frame's up (0, -1) onto the rectangle's up, clockwise on the screen.
    float angle = std::atan2(up.x, -up.y) * 180.0f / 3.14159265f;
    // Rounding noise must not count as a turn, or an upright rectangle would miss the drawing
    // paths kept for straight ones. When up points right, (1, 0), the angle is 90 degrees.
    if (std::abs(angle) < 0.01f) angle = 0;
    const Vector2 pivot = frame(rect->position());
    const float radians = angle * 3.14159265f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const Vector2 a = Unturned(lowerLeft, pivot, cosine, sine), b = Unturned(upperLeft, pivot, cosine, sine);
    const Vector2 c = Unturned(lowerRight, pivot, cosine, sine);
    // Three corners are enough, as they already span the full width and height.
    placement.rect = Rect::MinMaxRect(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                      std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}));
    // With the turn taken out, the lower right corner lies left of the lower left one only if the
    // rectangle is mirrored. One flipped top to bottom therefore comes out as 180 degrees plus
    // mirrored.
    placement.turn = {pivot, angle, c.x < a.x, placement.rect.center().x};
    // A rectangle 200 wide in its own units that covers 100 frame pixels gives 0.5; fonts,
    // outlines and shadows are scaled by this.
    placement.scale = {width / local.width, height / local.height};
    return true;
}

// Widens by the fraction on each side: 0.1 turns 100x50 at (10, 20) into 120x60 at (0, 15).
Rect Grown(const Rect& rect, float fraction) {
    return {rect.x - rect.width * fraction, rect.y - rect.height * fraction, rect.width * (1 + 2 * fraction),
            rect.height * (1 + 2 * fraction)};
}

}  // namespace

// Draws one image or label; a graphic of another kind leaves no mark. The checks on size and alpha
// come first, so no picture is asked for on behalf of an item that would not show.
void Renderer::DrawItem(const engine::DrawItem& item) {
    Placement place;
    if (!Place(*item.entity, m_height, place)) return;
    const Rect& rect = place.rect;
    Color tint = item.graphic->color() * item.graphic->tint();
    tint.a *= item.alpha;
    if (tint.a <= 0) return;
    // Set for each item either way, since the clip of the item before would otherwise still hold.
    // The clip's upper edge becomes its top in the frame: yMax 1000 of 1280 gives 280.
    if (item.clipped) {
        const Rect clip{item.clip.x, static_cast<float>(m_height) - item.clip.yMax(), item.clip.width,
                        item.clip.height};
        m_painter->SetClip(&clip);
    } else {
        m_painter->SetClip(nullptr);
    }
    const bool straight = place.turn.straight();
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        const BlendMode blend =
            image->blend() == Image::Blend::Additive ? BlendMode::Additive : BlendMode::Normal;
        const Picture white{m_handles->white, 1, 1};
        if (image->sprite().empty()) {
            if (straight && blend == BlendMode::Normal) return m_painter->Fill(rect, tint);
            m_painter->SetTurn(place.turn);
            m_painter->DrawPicture(white, {}, rect, tint, blend);
        } else if (const SpriteBook::Painted* painted = m_sprites.FindPainted(image->sprite())) {
            // A sprite with a faded variant switches to it below alpha 0.99, and the tint's alpha
            // is then raised to 1, so how far the item has faded no longer matters: 0.5 and 0.9
            // draw alike, while 0.995 keeps the ordinary picture.
            const bool faded = painted->faded && tint.a < 0.99f;
            if (faded) tint.a = 1.0f;
            const Picture& picture = m_textures->Painted(image->sprite(), *painted, rect.size(), faded);
            // Left empty because a blank picture has nothing to show; without this branch it could
            // reach the direct painting below.
            if (picture.blank) {
            } else if (picture.texture) {
                m_painter->SetTurn(place.turn);
                // The picture reaches past the rectangle by the overhang on each side, so its
                // target has to grow by as much.
                Rect target = Grown(rect, painted->overhang);
                if (straight) {
                    // On whole output pixels at the picture's own size, it is copied rather than resampled.
                    const float scale = m_painter->pixelScale();
                    // At a pixel scale of 2, x 10.3 is output pixel 20.6, is rounded to 21 and
                    // comes back as 10.5; a picture 300 wide covers 150 frame pixels.
                    target = {std::round(target.x * scale) / scale, std::round(target.y * scale) / scale,
                              static_cast<float>(picture.width) / scale,
                              static_cast<float>(picture.height) / scale};
                }
                m_painter->DrawPicture(picture, {}, target, tint, blend);
            } else {
                // No picture to paint into (a renderer without targets): painted straight every frame.
                m_painter->ClearTurn();
                (faded ? painted->faded : painted->paint)(*m_painter, rect, tint);
            }
        } else if (const Picture& picture = m_textures->Loaded(image->sprite()); picture.texture) {
            m_painter->SetTurn(place.turn);
            if (image->type() == Image::Type::Sliced)
                m_painter->DrawSliced(picture, image->border(), place.scale.y, rect, tint, blend);
            else
                m_painter->DrawPicture(picture, {}, rect, tint, blend);
        } else {
            // A sprite without a picture still shows where it is.
            m_painter->SetTurn(place.turn);
            m_painter->DrawPicture(white, {}, rect, tint * Color(0.8f, 0.8f, 0.8f, 1.0f), blend);
            if (straight) m_painter->Frame(rect, 2, Color(0.3f, 0.3f, 0.3f, tint.a));
        }
    } else if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
        std::vector<TextRun> runs = label->Runs();
        // The runs carry the label's own colour; the state tint and the groups' alpha go over them.
        for (TextRun& run : runs) {
            run.color = run.color * item.graphic->tint();
            run.color.a *= item.alpha;
            // A run without a positive size is left unscaled. Others shrink no further than 1: 24
            // at scale 0.5 becomes 12, and 1 at 0.3 becomes 1 rather than 0.
            if (run.size > 0) run.size = std::max(1, static_cast<int>(std::lround(run.size * place.scale.y)));
        }
        TextStyle style;
        style.size = std::max(1, static_cast<int>(std::lround(label->fontSize() * place.scale.y)));
        style.bold = label->bold();
        style.lineSpacing = label->lineSpacing();
        style.outline = static_cast<int>(std::lround(label->outlineWidth() * place.scale.y));
        style.outlineColor = label->outlineColor() * item.graphic->tint();
        // The y offset changes sign because the frame counts downwards: (2, -3) at scale 1 lies 2
        // to the right and 3 below.
        style.shadowOffset = {label->shadowOffset().x * place.scale.x,
                              -label->shadowOffset().y * place.scale.y};
        style.shadowColor = label->shadowColor() * item.graphic->tint();
        // The anchors run upper left to lower right, three to a row.
        const int anchor = static_cast<int>(label->alignment());
        // Value 5 gives column 2 and row 1, the right end of the middle row. The casts rely on
        // both text enums listing their values in the same left to right and top to bottom order.
        style.align = static_cast<TextAlign>(anchor % 3);
        style.vertical = static_cast<TextVerticalAlign>(anchor / 3);
        style.wrap = label->wrap();
        m_painter->SetTurn(place.turn);
        m_painter->Text(runs, rect, style);
    }
}

void Renderer::DrawItems(const std::vector<engine::DrawItem>& items,
                         const std::vector<const ParticleSystem*>& particles) {
    if (m_handles->window) {
        // The window's pixels per frame pixel: text and painted pictures are made at that size.
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(m_handles->renderer, &scaleX, &scaleY);
        m_painter->setPixelScale(std::max(scaleX, scaleY));
    }
    m_painter->BeginFrame();
    m_textures->BeginFrame();
    m_painter->SetClip(nullptr);
    m_painter->ClearTurn();
    m_painter->Clear(m_background);
    for (const engine::DrawItem& item : items) DrawItem(item);
    m_particles->Draw(particles, m_height);
    m_painter->SetClip(nullptr);
    m_painter->ClearTurn();
    // Taken from the same lists that were just drawn, so the next DrawIfChanged compares with what
    // the frame holds.
    m_drawn = Signature(items, particles);
    m_stale = false;
}

void Renderer::Draw(const Engine& engine) {
    Canvas::ForceUpdateCanvases();
    DrawItems(DrawOrder::Collect(engine.rootEntities()), ParticlePainter::Collect(engine.rootEntities()));
}

bool Renderer::DrawIfChanged(const Engine& engine) {
    // The layout has to be up to date before collecting, or the comparison would work on old
    // rectangles.
    Canvas::ForceUpdateCanvases();
    const std::vector<engine::DrawItem> items = DrawOrder::Collect(engine.rootEntities());
    const std::vector<const ParticleSystem*> particles = ParticlePainter::Collect(engine.rootEntities());
    // The signature still uses the pixel scale of the last drawing, so a resized window is noticed
    // through m_stale and not through the number.
    if (!m_stale && Signature(items, particles) == m_drawn) return false;
    DrawItems(items, particles);
    return true;
}

namespace {

struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the raw bytes of the value, so it suits plain numbers, enums and pointers. A type
        // with padding, or with its contents elsewhere, needs an overload such as Color and
        // strings have.
        Bytes(&v, sizeof v);
    }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const std::string& text) {
        // The length goes first to keep neighbouring texts apart: "ab" then "c" must not feed the
        // same bytes as "a" then "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
};

}  // namespace

// A property that DrawItem comes to read has to be added here too; otherwise it could change
// without DrawIfChanged noticing, and the old frame would stay.
std::uint64_t Renderer::Signature(const std::vector<engine::DrawItem>& items,
                                  const std::vector<const ParticleSystem*>& particles) const {
    Hasher hash;
    hash.Add(ParticlePainter::Signature(particles));
    hash.Add(m_background);
    hash.Add(m_painter->pixelScale());
    hash.Add(m_sprites.version());
    hash.Add(items.size());
    for (const engine::DrawItem& item : items) {
        hash.Add(item.graphic);
        if (auto* rect = dynamic_cast<const RectTransform*>(item.entity->transform()))
            for (const Vector3& corner : rect->GetWorldCorners()) hash.Add(corner.x), hash.Add(corner.y);
        hash.Add(item.graphic->color());
        hash.Add(item.graphic->tint());
        hash.Add(item.alpha);
        hash.Add(item.clipped);
        // The clip is added only where it is used; DrawItem ignores the numbers of an unclipped
        // item, so they should not cause a redraw.
        if (item.clipped)
            hash.Add(item.clip.x), hash.Add(item.clip.y), hash.Add(item.clip.width),
                hash.Add(item.clip.height);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            hash.Add(image->sprite());
            hash.Add(image->type());
            hash.Add(image->blend());
            const RectOffset border = image->border();
            hash.Add(border.left), hash.Add(border.right), hash.Add(border.top), hash.Add(border.bottom);
        } else if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
            hash.Add(label->text());
            hash.Add(label->fontSize());
            hash.Add(label->alignment());
            hash.Add(label->wrap());
            hash.Add(label->lineSpacing());
            hash.Add(label->supportRichText());
            hash.Add(label->bold());
            hash.Add(label->outlineWidth());
            hash.Add(label->outlineColor());
            hash.Add(label->shadowOffset().x), hash.Add(label->shadowOffset().y);
            hash.Add(label->shadowColor());
        }
    }
    return hash.value;
}

// Offscreen there is nothing to do, as the drawing goes to the surface in memory.
void Renderer::Present() {
    if (m_handles->window) SDL_RenderPresent(m_handles->renderer);
}

// A point outside the frame, or a failed read, gives a default Color32.
Color32 Renderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_handles->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {};
    // The pixel is packed as ARGB from the highest byte down: 0xff204060 gives red 32, green 64,
    // blue 96 and alpha 255.
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

// SDL treats the back buffer as invalid once presented, so with a window this has to be called
// after drawing and before Present.
std::optional<FramePicture> Renderer::Capture() const {
    int width = m_width, height = m_height;
    // The window's output can differ from the frame in size, and the read covers the whole output.
    if (m_handles->window) SDL_GetRendererOutputSize(m_handles->renderer, &width, &height);
    FramePicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_handles->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                             width * 4) != 0)
        return std::nullopt;
    return picture;
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
    int width = m_width, height = m_height;
    if (m_handles->window) SDL_GetRendererOutputSize(m_handles->renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = false;
    if (shot && SDL_RenderReadPixels(m_handles->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) == 0)
        saved = IMG_SavePNG(shot, path.c_str()) == 0;
    // The message is built before the surface is freed, while SDL still holds the error of the
    // failed step.
    if (!saved) SetError(error, "the screenshot '" + path + "' was not saved: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

// Empties SDL's event queue and returns false once the window is closed or lost. Offscreen it
// reads no events and reports true. Without an EventSystem, pointer, wheel and text events are
// dropped, but keys still reach Input.
bool Renderer::PumpEvents(EventSystem* events) {
    if (!m_handles->window) return true;
    WindowWatch::Keep();
    bool open = true;
    SDL_Event event;
    // The mouse is the touch; its positions come in frame pixels (the window scales them), y downwards.
    auto at = [this](int x, int y) {
        // A click at the top of a frame 1280 high, y 0, becomes layout y 1280.
        return Vector2{static_cast<float>(x), static_cast<float>(m_height - y)};
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys and a press released elsewhere would stay down for ever.
                        Input::Reset();
                        if (events) events->CancelPointer();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // The window's content may be gone or its pixel scale changed, which the
                        // signature cannot show.
                        m_stale = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (events) events->PointerMove(at(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (events && event.button.button == SDL_BUTTON_LEFT)
                    events->PointerDown(at(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (events && event.button.button == SDL_BUTTON_LEFT)
                    events->PointerUp(at(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL:
                if (events) {
                    // SDL reports a flipped wheel with reversed signs; multiplying by -1 undoes
                    // that.
                    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    events->Scroll(Vector2{static_cast<float>(event.wheel.x) * flip,
                                           static_cast<float>(event.wheel.y) * flip});
                }
                break;
            case SDL_TEXTINPUT:
                // Typed characters arrive here as UTF-8; the key events below pass on just Escape,
                // Return, Backspace and Space.
                if (events) events->TextInput(event.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = event.type == SDL_KEYDOWN;
                // Repeats of a held key are dropped, so holding it counts as one press. The break
                // leaves the event switch, and the loop carries on with the next event.
                if (event.key.repeat) break;
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        Input::InjectKey(KeyCode::Escape, down);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        Input::InjectKey(KeyCode::Return, down);
                        break;
                    case SDLK_BACKSPACE:
                        Input::InjectKey(KeyCode::Backspace, down);
                        break;
                    case SDLK_SPACE:
                        Input::InjectKey(KeyCode::Space, down);
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }
    // A window destroyed by the display counts as closed, even if no close event came for it.
    return open && !WindowWatch::Lost();
}

}  // namespace engine
