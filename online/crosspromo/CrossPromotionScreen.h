#pragma once
// The cross-promotion as the scene places it: the manager with its popup (the promoted app's picture and
// name, a button to its store page and a close button), hidden until the picture is there, and the banner
// button of another app. Every layout number is here.
namespace engine {
class Entity;
}

namespace Zendra {

class CrossPromotion;
class UIButtonOtherGame;

class CrossPromotionScreen {
public:
    // Over the board's own canvases and the prize popups, under the options popup.
    static constexpr int POPUP_SORT_ORDER = 106;
    static constexpr int BANNER_SORT_ORDER = 90;
    // The chance of the popup on a later start of the same day.
    static constexpr float SHOW_RATE = 0.2f;

    // Places the manager under a full-screen `parent`; it downloads the list once it starts.
    static CrossPromotion* Place(engine::Entity* parent);
    // The banner button in the upper-left corner of `parent`, hidden until its picture is there.
    static UIButtonOtherGame* PlaceBanner(engine::Entity* parent);

private:
    CrossPromotionScreen() = delete;
};

}  // namespace Zendra
