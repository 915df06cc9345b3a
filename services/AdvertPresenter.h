#pragma once
// Where the local advertising service shows an advert: the window's full-screen advert panel installs
// itself here while it lives. Without one (headless) an advert is watched to its end at once. Install,
// remove and Present on the main thread.
#include <functional>

namespace services {

class AdvertPresenter {
public:
    virtual ~AdvertPresenter() = default;

    // Shows an advert with a countdown of `seconds`; `done` runs once on the main thread, with true
    // when the countdown ran out and false when the player closed it early.
    virtual void Present(int seconds, std::function<void(bool watched)> done) = 0;

    static AdvertPresenter* Installed();
    // The presenter (null: none); the caller removes it before it goes.
    static void Install(AdvertPresenter* presenter);
};

}  // namespace services
