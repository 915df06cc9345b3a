#pragma once
// The application's rewarded video adverts: at most one loaded, shown on request, the advertising
// service's callbacks (on its own thread) turned into events that run on the main thread.
// The events are defined in this header, so that the framework's pause popup, one layer below, can hear
// a video close without linking the online services.
#include "core/events/EventEx.h"

namespace Zendra::Ads {

class AdManager {
public:
    static inline EventEx::Type<> onInitialized;
    static inline EventEx::Type<> onLoadedRewardVideo;
    static inline EventEx::Type<> onRewardedVideo;
    static inline EventEx::Type<> onClosedVideo;
    static inline EventEx::Type<> onUnavailableRewardVideo;
};

}  // namespace Zendra::Ads
