#pragma once
// The result popups and the win celebration as the game scene places them, hidden until a hand is
// settled, with the view of the player's picture that each result's picture button opens. Every layout
// number and the celebration thresholds are here.
namespace engine {
class Entity;
}

namespace Moonfield {

class UIResultLose;
class UIResultWin;
class UIWinEffect;

class ResultScreens {
public:
    static constexpr int CELEBRATION_SORT_ORDER = 55;
    static constexpr int RESULT_SORT_ORDER = 60;
    static constexpr int SCREEN_SHOT_SORT_ORDER = 70;
    static constexpr const char* OK_CAPTION = "OK";

    struct Placed {
        UIWinEffect* celebration;
        UIResultWin* win;
        UIResultLose* lose;
    };
    static Placed Place(engine::Entity* canvas);

private:
    ResultScreens() = delete;
};

}  // namespace Moonfield
