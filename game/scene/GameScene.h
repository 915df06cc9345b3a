#pragma once
// The game's scene: the play manager, the board with its draw pile, floor spaces, both seats' hands and
// captured piles, the card effects and the framework's notice and question over them, all made from the
// shipped data and laid out on one canvas that scales with the screen. The program, the headless run and the
// tests of whole hands load this one scene.
#include <functional>
#include <string>

namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace Moonfield {

class CardDeck;
class PlayBoard;

class GameScene {
public:
    static constexpr const char* NAME = "Game";
    // The portrait screen the board is laid out for, in canvas units.
    static constexpr float REFERENCE_WIDTH = 720;
    static constexpr float REFERENCE_HEIGHT = 1280;

    // Places the game's screens on the board's canvas, between the board and the framework's popups; the
    // program sets it (the game does not know its screens). None: the board alone.
    static inline std::function<void(engine::Entity* canvas)> placeScreens;

    // Registers the builder under NAME.
    static void Register(engine::Engine& engine);
    // Places the scene's objects into the scene being built (or the running one). False, with an error
    // log, when the shipped data cannot be read; what could be placed stays.
    static bool Build();
};

}  // namespace Moonfield
