#pragma once
// A dealt board built from the game's cards and floor layout, for the window and for screenshots until
// the game's scene exists: the computer's hand face down at the top, its captured pile's groups, the
// floor's spaces with the dealt cards around the draw pile, the player's captured groups and the player's
// hand face up at the bottom, its cards that match the floor marked.
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class Entity;
class SpriteBook;
}  // namespace engine

class DealtBoard {
public:
    // The board's canvas, sized to `screen`; null (with an error log) when the card tables do not load.
    static engine::Entity* Build(engine::Engine& engine, engine::SpriteBook& sprites, engine::Vector2 screen);
};
