#pragma once
// The pictures of the sprites as textures of the renderer, one per sprite name, cached by name: a picture
// file read once (through SDL2_image; PNG and the other formats it knows), a painted sprite drawn once per
// size in output pixels and reused until a frame goes by without it.
#include <memory>
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/SpriteBook.h"

struct SDL_Renderer;

namespace engine {

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, Painter& painter, const SpriteBook& book);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture of a sprite's file; a null texture (an error logged once, naming the sprite and where
    // it was looked for) when it has none or it does not decode.
    const Picture& Loaded(const std::string& name);
    // A painted sprite's picture for a rectangle of `size` frame pixels (its overhang included), white
    // tinted; `faded` paints its see-through look.
    const Picture& Painted(const std::string& name, const SpriteBook::Painted& painted, Vector2 size,
                           bool faded);

    // Called once a frame: painted pictures not drawn in the last frame are let go.
    void BeginFrame();
    // Painted pictures made so far (tests, benchmarks).
    int paintsMade() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
