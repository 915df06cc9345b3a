#pragma once
// The painters of the game's sprites for the renderer, each drawn once into a picture per size: each
// card's face (from its month, kind and junk value) and back, the hint marks of the card guide and the
// card effects.
namespace engine {
class Engine;
class SpriteBook;
}  // namespace engine
namespace Moonfield {
class Card;
}

class CardSprites {
public:
    // The guide's marks and the effects, whose sprite names the game's templates give.
    static void RegisterMarks(engine::SpriteBook& book);
    // The face and back sprites of a card made from a template.
    static void RegisterCard(engine::SpriteBook& book, const Moonfield::Card& card);
    // The sprites of the running engine's cards that the book does not paint yet: the pile makes its
    // cards at each deal.
    static void RegisterCards(engine::SpriteBook& book, const engine::Engine& engine);
};
