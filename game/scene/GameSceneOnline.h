#pragma once
// The operator's content and the framework's options in the game's scene: the options popup with the
// button that opens it, and, when the operator's settings name their addresses, the prize event (notice,
// winner form, toast) and the cross-promotion (popup and banner). Without addresses nothing is placed,
// so a person without an operator sees no event and no promotion and no download is tried.
namespace engine {
class Entity;
}

namespace Moonfield {

class GameSceneOnline {
public:
    // Places them last under the board's canvas `root`.
    static void Place(engine::Entity* root);

private:
    GameSceneOnline() = delete;
};

}  // namespace Moonfield
