/*
 * Gathers the particle effects worth drawing, hashes what they show and paints them into the
 * current frame. The three steps share one list: Collect walks the entity trees and fills it,
 * Signature turns it into a number for comparing frames, and Draw goes through it particle by
 * particle, handing each rectangle to DrawOne. The list holds plain pointers, so the effects have
 * to outlive its use within a frame. DrawOne picks a painted picture, a loaded one or the soft
 * disc that the constructor makes once.
 */
#include "engine/render/ParticlePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr int kDiscPixels = 32;

// As with the graphics, only effects inside a canvas are drawn: its space is the frame's.
void CollectUnder(Entity* entity, bool inCanvas, std::vector<const ParticleSystem*>& out) {
    // An inactive entity ends the walk here, so nothing below it is collected either.
    if (!entity || !entity->activeInHierarchy()) return;
    inCanvas = inCanvas || entity->GetComponent<Canvas>() != nullptr;
    if (inCanvas)
        for (const ParticleSystem* system : entity->GetComponents<ParticleSystem>())
            if (system->enabled() && !system->particles().empty()) out.push_back(system);
    // Parents are listed before their children, and this is also the order of drawing: later
    // effects lie over earlier ones.
    for (Entity* child : entity->children()) CollectUnder(child, inCanvas, out);
}

}  // namespace

ParticlePainter::ParticlePainter(SDL_Renderer* renderer, Painter& painter, const SpriteBook& sprites,
                                 SpriteTextures& textures)
    : m_painter(painter), m_sprites(sprites), m_textures(textures) {
    m_disc = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kDiscPixels,
                               kDiscPixels);
    if (!m_disc) return;
    // White, opaque over the inner half of the radius, then fading out to the rim.
    std::vector<Uint32> pixels(kDiscPixels * kDiscPixels);
    const float half = kDiscPixels / 2.0f;
    for (int y = 0; y < kDiscPixels; ++y)
        for (int x = 0; x < kDiscPixels; ++x) {
            const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // The factor 2 puts the start of the fade at half the radius: distance 0.5 gives 1,
            // 0.75 gives 0.5 (stored as 128), and a corner pixel at about 1.37 is clamped to 0.
            const float alpha = std::clamp((1.0f - distance) * 2.0f, 0.0f, 1.0f);
            pixels[y * kDiscPixels + x] = (static_cast<Uint32>(std::lround(alpha * 255)) << 24) | 0xffffffu;
        }
    SDL_UpdateTexture(m_disc, nullptr, pixels.data(), kDiscPixels * 4);
    m_discSize = kDiscPixels;
}

// Has to run while the SDL renderer still exists, since destroying a renderer also frees its
// textures.
ParticlePainter::~ParticlePainter() {
    if (m_disc) SDL_DestroyTexture(m_disc);
}

std::vector<const ParticleSystem*> ParticlePainter::Collect(const std::vector<Entity*>& roots) {
    std::vector<const ParticleSystem*> systems;
    for (Entity* root : roots) CollectUnder(root, false, systems);
    return systems;
}

std::uint64_t ParticlePainter::Signature(const std::vector<const ParticleSystem*>& systems) {
    std::uint64_t value = 1469598103934665603ull;
    auto bytes = [&value](const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ at[i]) * 1099511628211ull;
    };
    for (const ParticleSystem* system : systems) {
        bytes(&system, sizeof system);
        bytes(system->sprite().data(), system->sprite().size());
        const bool additive = system->additive();
        bytes(&additive, sizeof additive);
        const Transform* transform = system->entity()->transform();
        // Where the origin and the ends of the x and y unit axes land stands for the transform: a
        // move, turn or scaling in the plane shifts at least one of them.
        for (const Vector3& axis : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}}) {
            const Vector3 world = transform->TransformPoint(axis);
            bytes(&world, sizeof world);
        }
        for (const Particle& particle : system->particles()) {
            bytes(&particle.position, sizeof particle.position);
            bytes(&particle.size, sizeof particle.size);
            bytes(&particle.color, sizeof particle.color);
        }
    }
    return value;
}

void ParticlePainter::Draw(const std::vector<const ParticleSystem*>& systems, int frameHeight) {
    m_painter.SetClip(nullptr);
    m_painter.ClearTurn();
    for (const ParticleSystem* system : systems) {
        const Transform* transform = system->entity()->transform();
        const Vector3 scale = transform->lossyScale();
        for (const Particle& particle : system->particles()) {
            if (particle.color.a <= 0 || particle.size <= 0) continue;
            const Vector3 world = transform->TransformPoint(particle.position);
            const float width = particle.size * std::abs(scale.x), height = particle.size * std::abs(scale.y);
            // Written as a negated test so that a NaN size is skipped as well as a zero one.
            if (!(width > 0 && height > 0)) continue;
            // The layout counts from the lower left upwards, the frame from the top left downwards.
            const Rect rect{world.x - width / 2, static_cast<float>(frameHeight) - world.y - height / 2,
                            width, height};
            // In a frame 1280 high, a particle 40 high at y 1000 has its top edge at 1280 - 1000 -
            // 20 = 260.
            DrawOne(*system, rect, particle.color);
        }
    }
}

void ParticlePainter::DrawOne(const ParticleSystem& system, const Rect& rect, const Color& tint) {
    const BlendMode blend = system.additive() ? BlendMode::Additive : BlendMode::Normal;
    const std::string& sprite = system.sprite();
    if (!sprite.empty()) {
        if (const SpriteBook::Painted* painted = m_sprites.FindPainted(sprite)) {
            const Picture& picture = m_textures.Painted(sprite, *painted, rect.size(), false);
            if (picture.texture) return m_painter.DrawPicture(picture, {}, rect, tint, blend);
            // A blank picture has nothing to show, which differs from having no texture to paint
            // into, so neither the painting below nor the disc is used.
            if (picture.blank) return;
            return painted->paint(m_painter, rect, tint);
        }
        if (const Picture& picture = m_textures.Loaded(sprite); picture.texture)
            return m_painter.DrawPicture(picture, {}, rect, tint, blend);
    }
    // No sprite, or one without a picture: the soft disc.
    const Picture disc{m_disc, m_discSize, m_discSize};
    m_painter.DrawPicture(disc, {}, rect, tint, blend);
}

}  // namespace engine
