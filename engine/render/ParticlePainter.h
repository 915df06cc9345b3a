#pragma once
// Draws the live particles of the particle effects in the scenes' canvases over the user interface: each
// where its effect's entity places it (that entity's space, in layout pixels from the lower left), as large
// and in the colour and alpha its state says, as its effect's sprite or else a soft disc, blended over what
// lies under it or added onto it as the effect asks.
#include <cstdint>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/SpriteBook.h"
#include "engine/render/SpriteTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Entity;
class ParticleSystem;

class ParticlePainter {
public:
    ParticlePainter(SDL_Renderer* renderer, Painter& painter, const SpriteBook& sprites,
                    SpriteTextures& textures);
    ~ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // The enabled effects with a live particle on active entities inside a canvas under the roots, in
    // scene order.
    static std::vector<const ParticleSystem*> Collect(const std::vector<Entity*>& roots);
    // What the effects show, as one number: equal numbers draw equal particles.
    static std::uint64_t Signature(const std::vector<const ParticleSystem*>& systems);

    void Draw(const std::vector<const ParticleSystem*>& systems, int frameHeight);

private:
    void DrawOne(const ParticleSystem& system, const Rect& rect, const Color& tint);

    Painter& m_painter;
    const SpriteBook& m_sprites;
    SpriteTextures& m_textures;
    SDL_Texture* m_disc = nullptr;
    int m_discSize = 0;
};

}  // namespace engine
