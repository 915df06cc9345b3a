#pragma once
// The shell as the game scene places it: the board's small buttons (auto play, capture chances, the play
// speeds) and the play menu with the title, the player's level and money, Play and under it the row of
// online screens (mail with its badge, coupon, record, boards, share, options). Every layout number of the
// two is here.
namespace engine {
class Entity;
}

namespace Moonfield {

class UIInGame;

class ShellScreens {
public:
    static constexpr const char* PLAY_CAPTION = "PLAY";
    static constexpr int PLAY_MENU_SORT_ORDER = 20;

    // Under the board's canvas `canvas` (its canvas scaler is the one the shell matches).
    static void PlaceBoardButtons(engine::Entity* canvas);
    static UIInGame* PlacePlayMenu(engine::Entity* canvas);

private:
    ShellScreens() = delete;
};

}  // namespace Moonfield
