#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"

namespace engine {

struct Renderer::Handles {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;

    ~Handles() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

Renderer::Renderer(int width, int height, std::unique_ptr<Handles> handles, const RenderSettings& settings)
    : m_width(width),
      m_height(height),
      m_handles(std::move(handles)),
      m_hasWindow(m_handles->window != nullptr) {
    m_painter =
        std::make_unique<Painter>(m_handles->renderer, settings.m_szFontPath, settings.m_szBoldFontPath);
    // The layout of the user interface fits the screen the frame stands for.
    DisplaySettings::SetResolution(width, height, DisplaySettings::fullScreen());
}

Renderer::~Renderer() {
    m_painter.reset();  // its textures belong to the renderer, which goes with the handles
}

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
    const float scale = settings.m_fWindowScale > 0 ? settings.m_fWindowScale : 1.0f;
    handles->window =
        SDL_CreateWindow(settings.m_szTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, static_cast<int>(settings.m_iWidth * scale)),
                         std::max(1, static_cast<int>(settings.m_iHeight * scale)), SDL_WINDOW_RESIZABLE);
    if (handles->window) handles->renderer = SDL_CreateRenderer(handles->window, -1, 0);
    if (!handles->renderer) {
        SetError(error, std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // The frame keeps its size; the window scales it to fit.
    SDL_RenderSetLogicalSize(handles->renderer, settings.m_iWidth, settings.m_iHeight);
    std::unique_ptr<Renderer> made(
        new Renderer(settings.m_iWidth, settings.m_iHeight, std::move(handles), settings));
    if (!made->m_painter->CheckFont(error)) return nullptr;
    return made;
}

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

void Renderer::DrawItem(const engine::DrawItem& item) {
    const Rect rect = ScreenRect(*item.entity);
    if (rect.width <= 0 || rect.height <= 0) return;
    Color tint = item.graphic->color() * item.graphic->tint();
    tint.a *= item.alpha;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        if (image->sprite().empty()) {
            m_painter->Fill(rect, tint);
        } else if (const SpriteBook::Paint& paint = m_sprites.Find(image->sprite())) {
            paint(*m_painter, rect, tint);
        } else {
            // A sprite nobody paints still shows where it is.
            m_painter->Fill(rect, tint * Color(0.8f, 0.8f, 0.8f, 1.0f));
            m_painter->Frame(rect, 2, Color(0.3f, 0.3f, 0.3f, tint.a));
        }
    } else if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
        std::vector<TextRun> runs = label->Runs();
        // The runs carry the label's own colour; the state tint and the groups' alpha go over them.
        for (TextRun& run : runs) {
            run.color = run.color * item.graphic->tint();
            run.color.a *= item.alpha;
        }
        const int anchor = static_cast<int>(label->alignment());
        // The anchors run upper left to lower right, three to a row.
        m_painter->Text(runs, rect, label->fontSize(), static_cast<TextAlign>(anchor % 3),
                        static_cast<TextVerticalAlign>(anchor / 3), label->wrap());
    }
}

void Renderer::Draw(const Engine& engine) {
    Canvas::ForceUpdateCanvases();
    m_painter->BeginFrame();
    m_painter->Clear(m_background);
    for (const engine::DrawItem& item : DrawOrder::Collect(engine.rootEntities())) DrawItem(item);
}

void Renderer::Present() {
    if (m_handles->window) SDL_RenderPresent(m_handles->renderer);
}

Color32 Renderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_handles->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {};
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

std::optional<FramePicture> Renderer::Capture() const {
    int width = m_width, height = m_height;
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
    if (!saved) SetError(error, "the screenshot '" + path + "' was not saved: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

bool Renderer::PumpEvents(EventSystem* events) {
    if (!m_handles->window) return true;
    bool open = true;
    SDL_Event event;
    // The mouse is the touch; its positions come in frame pixels (the window scales them), y downwards.
    auto at = [this](int x, int y) {
        return Vector2{static_cast<float>(x), static_cast<float>(m_height - y)};
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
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
            case SDL_TEXTINPUT:
                if (events) events->TextInput(event.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = event.type == SDL_KEYDOWN;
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
    return open;
}

}  // namespace engine
