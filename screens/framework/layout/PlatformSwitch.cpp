/*
 * Deactivates its own entity on waking unless the kind is Global or fits the platform; a platform
 * other than Android counts as iOS.
 */
#include "screens/framework/layout/PlatformSwitch.h"

#include "engine/Entity.h"
#include "screens/framework/layout/ScreenFacts.h"

namespace Zendra {

void PlatformSwitch::Awake() {
    const bool android = ScreenFacts::platform() == ScreenFacts::Platform::Android;
    const bool kept = ActivateKind == Kind::Global || (ActivateKind == Kind::Android && android) ||
                      (ActivateKind == Kind::IOS && !android);
    if (!kept) entity()->SetActive(false);
}

}  // namespace Zendra
