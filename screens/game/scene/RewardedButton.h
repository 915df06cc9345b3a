#pragma once
// A game screen's offer of a rewarded video: the rewarded-advert button on a placed button, so that the
// touch plays the video and the reward is paid only once the video was watched.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra::Ads {
class UIButtonRV;
}

namespace Moonfield::ScreenParts {

// `face`'s touches play a video; `onComplete` runs once per watched video, `onUnavailable` when none can
// be shown. The button's own visibility stays with its screen. `logValue` names the reward in analytics.
Zendra::Ads::UIButtonRV* RewardedButton(engine::Button* face, engine::SceneAction<> onComplete,
                                        engine::SceneAction<> onUnavailable, const std::string& logValue);

}  // namespace Moonfield::ScreenParts
