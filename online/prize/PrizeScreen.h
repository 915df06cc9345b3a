#pragma once
// The prize event as the scene places it: the manager with its notice popup (picture, texts, the event
// button and a close button), its winner form (picture, texts, name, phone and e-mail fields capped in
// length and kept free of control characters, the agreement check box, the terms link, confirm and
// decline) and the entry toast, each wired to the manager and hidden until it asks. Every layout number
// is here.
namespace engine {
class Entity;
}

namespace Zendra {

class PrizeManager;

class PrizeScreen {
public:
    // Over the board's own canvases, under the options popup; the toast over every popup.
    static constexpr int POPUP_SORT_ORDER = 105;
    static constexpr int TOAST_SORT_ORDER = 150;

    // Places the manager under a full-screen `parent`; it downloads its document once it starts.
    static PrizeManager* Place(engine::Entity* parent);

private:
    PrizeScreen() = delete;
};

}  // namespace Zendra
