#pragma once
// Draws the engine's user interface each frame: into a desktop window where there is a display, or onto
// an offscreen software surface (tests, screenshots, benchmarks) that needs none. The layout counts frame
// pixels from the lower left; images are drawn as plain rectangles or as the sprite book's pictures
// (whole or sliced, tinted, faded or added), labels as text, each turned and scaled as its entity is and
// cut to the masks above it. A window draws at its real pixel size (text is sharp at any window size) and
// smooths what it scales. The live particles of the scenes' particle effects are drawn over the
// interface. A screenshot saves the current frame as PNG.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopBridge.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticlePainter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteBook.h"
#include "engine/render/SpriteTextures.h"

namespace engine {

class Engine;
class Entity;
class EventSystem;
struct DrawItem;

class Renderer {
public:
    // A frame of `width` x `height` pixels on a software surface. None, with the reason in `error`,
    // when the surface or the text font cannot be had.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const RenderSettings& settings,
                                                     std::string* error = nullptr);
    // A window showing a frame of the settings' size scaled by their window scale. None, with the
    // reason in `error` (no display, no font), so the caller can say how to run headless.
    static std::unique_ptr<Renderer> CreateWindow(const RenderSettings& settings,
                                                  std::string* error = nullptr);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasWindow() const { return m_hasWindow; }
    Painter& painter() { return *m_painter; }
    SpriteBook& sprites() { return m_sprites; }
    const SpriteTextures& textures() const { return *m_textures; }
    void setBackground(const Color& color) { m_background = color; }

    // Draws every canvas of the running engine's scenes into the frame (the window shows it on Present).
    void Draw(const Engine& engine);
    // Draws only when the frame would differ from the last one drawn (something moved, changed colour or
    // text, or the window was resized or uncovered); false when it kept the last frame.
    bool DrawIfChanged(const Engine& engine);
    void Present();
    // The frame rectangle (pixels from the top left) of an entity with a rect transform.
    Rect ScreenRect(const Entity& entity) const;

    // The frame's pixel (0, 0 the top left); transparent black outside the frame.
    Color32 PixelAt(int x, int y) const;
    // The frame as a picture (the window's own pixels where there is one); none when it cannot be read.
    std::optional<FramePicture> Capture() const;
    // False, with the reason in `error`, when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    // Window events since the last call, the mouse and keys handed to the input (to `events` when given):
    // false once the window was asked to close, was closed or was destroyed from outside.
    bool PumpEvents(EventSystem* events = nullptr);

private:
    struct Handles;
    Renderer(int width, int height, std::unique_ptr<Handles> handles, const RenderSettings& settings);
    void DrawItem(const engine::DrawItem& item);
    void DrawItems(const std::vector<engine::DrawItem>& items,
                   const std::vector<const ParticleSystem*>& particles);
    // What the frame shows, as one number: equal numbers draw equal frames.
    std::uint64_t Signature(const std::vector<engine::DrawItem>& items,
                            const std::vector<const ParticleSystem*>& particles) const;

    int m_width;
    int m_height;
    std::unique_ptr<Handles> m_handles;
    bool m_hasWindow = false;
    std::unique_ptr<Painter> m_painter;
    SpriteBook m_sprites;
    std::unique_ptr<SpriteTextures> m_textures;
    std::unique_ptr<ParticlePainter> m_particles;
    std::uint64_t m_drawn = 0;  // the signature of the frame last drawn
    bool m_stale = true;        // the window needs a new frame whatever the signature
    Color m_background{0.05f, 0.25f, 0.15f, 1.0f};
};

}  // namespace engine
