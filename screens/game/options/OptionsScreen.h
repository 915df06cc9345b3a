#pragma once
// The options panel as the game scene places it, with the button that opens it on the board: sound,
// music, frame rate, backup, restore, the record and close. Every layout number is here.
namespace engine {
class Entity;
}

namespace Moonfield {

class UIOption;

class OptionsScreen {
public:
    static constexpr int SORT_ORDER = 80;
    // The opener's, over the play menu's.
    static constexpr int OPEN_SORT_ORDER = 25;
    static UIOption* Place(engine::Entity* canvas);

private:
    OptionsScreen() = delete;
};

}  // namespace Moonfield
