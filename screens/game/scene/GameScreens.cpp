/*
 * Hands one canvas to each screen's placer in a fixed order and keeps nothing itself, so the order
 * of the calls is the order in which the screens come under the canvas.
 */
#include "screens/game/scene/GameScreens.h"

#include "engine/Engine.h"
#include "online/coupon/CouponScreen.h"
#include "online/mail/MailScreens.h"
#include "screens/game/options/OptionsScreen.h"
#include "screens/game/popups/GamePopups.h"
#include "screens/game/record/RecordScreen.h"
#include "screens/game/results/ResultScreens.h"
#include "screens/game/shell/ShellScreens.h"
#include "screens/game/topbar/BoardScreens.h"

namespace Moonfield::GameScreens {

void Place(engine::Entity* canvas) {
    if (!canvas) return;
    // Moving a call changes which screen covers which, unless a screen sorts on a canvas of its
    // own.
    BoardScreens::Place(canvas);
    ShellScreens::PlaceBoardButtons(canvas);
    ShellScreens::PlacePlayMenu(canvas);
    GamePopups::Place(canvas);
    ResultScreens::Place(canvas);
    RecordScreen::Place(canvas);
    OptionsScreen::Place(canvas);
    // The online boxes the play menu and the options popup open.
    if (engine::Engine* engine = engine::Engine::Current()) Zendra::MailScreens::RegisterTemplates(*engine);
    // Runs even when there is no current engine; only the template registration above is skipped
    // then.
    Zendra::MailScreens::PlaceMailBox(canvas);
    Zendra::CouponScreen::PlaceCouponBox(canvas);
}

}  // namespace Moonfield::GameScreens
