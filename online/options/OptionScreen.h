#pragma once
// The framework's options popup as the scene places it: a panel of rows (sound, music, power saving by
// the lower frame rate, language, backup and restore, coupon and record) with their switches wired to
// UIOptionBase, a close button and the back key closing it, and a small button that opens it. Every
// layout number is here.
namespace engine {
class Button;
class Entity;
}  // namespace engine

namespace Zendra {

class UIOptionBase;

class OptionScreen {
public:
    // Over the board's own canvases and the game's popups, under the top layer.
    static constexpr int SORT_ORDER = 110;

    // Placed active under a full-screen `parent`, so that it wakes and joins the requests before the first
    // one; it hides itself when it starts.
    static UIOptionBase* Place(engine::Entity* parent);
    // A small button in the upper-right corner of `parent` that requests the popup.
    static engine::Button* PlaceOpener(engine::Entity* parent);

private:
    OptionScreen() = delete;
};

}  // namespace Zendra
