#pragma once
// Every screen of the hand on the game scene's canvas, in draw order: over the board the top bar, seats,
// markers and screen effects, the board's buttons, the play menu, the popups of the hand and of money and
// level, the results with the celebration and the screenshot view, the record, the options, and the mail
// and coupon boxes. The framework's popups, its options popup and the top layer come after, from the scene
// itself.
namespace engine {
class Entity;
}

namespace Moonfield::GameScreens {

// Places them under the board's canvas `canvas`; what subscribes when it starts sits on an active entity
// with its own root hidden.
void Place(engine::Entity* canvas);

}  // namespace Moonfield::GameScreens
