/*
 * Derives orientation and safe area from the display settings' size and a cutout kept here, and
 * tells listeners when these facts change. `Publish` is the single gate: it compares the present
 * facts with those last heard, so repeated calls with nothing new stay silent.
 */
#include "engine/device/Screen.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/device/DisplaySettings.h"

namespace engine {

namespace {

// Orientation is left out because it follows from width and height.
struct Facts {
    int width = 0;
    int height = 0;
    Screen::Insets cutout;
    bool operator==(const Facts&) const = default;
};

struct State {
    Screen::Insets cutout;
    Facts heard;  // what the listeners were last told
    std::map<int, std::function<void()>> listeners;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

Facts Now() {
    return {DisplaySettings::screenWidth(), DisplaySettings::screenHeight(), S().cutout};
}

}  // namespace

int Screen::width() {
    return DisplaySettings::screenWidth();
}

int Screen::height() {
    return DisplaySettings::screenHeight();
}

Screen::Orientation Screen::orientation() {
    const int w = width();
    const int h = height();
    if (w < 1 || h < 1) return Orientation::Unknown;
    return h >= w ? Orientation::Portrait : Orientation::Landscape;
}

Rect Screen::safeArea() {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const Insets c = S().cutout;
    const float left = std::min(c.left, w);
    const float bottom = std::min(c.bottom, h);
    // On a 1080 x 2400 screen with 100 cut from the top and 50 from the bottom, this is 0, 50,
    // 1080, 2250. Insets that overlap give a size of 0, not a negative one.
    return {left, bottom, std::max(0.0f, w - left - c.right), std::max(0.0f, h - bottom - c.top)};
}

Screen::Insets Screen::cutout() {
    return S().cutout;
}

void Screen::SetCutout(const Insets& insets) {
    S().cutout = {std::max(0.0f, insets.left), std::max(0.0f, insets.bottom), std::max(0.0f, insets.right),
                  std::max(0.0f, insets.top)};
    Publish();
}

int Screen::AddChangeListener(std::function<void()> listener) {
    // Ids are not reused until `Reset`, which starts again at 1.
    const int id = S().nextId++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void Screen::RemoveChangeListener(int id) {
    S().listeners.erase(id);
}

void Screen::Publish() {
    const Facts now = Now();
    if (now == S().heard) return;
    // Stored before the calls, so a listener that publishes again without a change does not start
    // another round.
    S().heard = now;
    // A listener may add or remove listeners: call a copy.
    std::vector<std::function<void()>> calls;
    // A listener removed during the round is still called in it; one added waits for the next
    // change.
    for (const auto& [id, listener] : S().listeners) calls.push_back(listener);
    for (const auto& call : calls)
        if (call) call();
}

void Screen::Reset() {
    S() = State();
    // The current size counts as heard, so publishing it again tells later listeners nothing.
    S().heard = Now();
}

}  // namespace engine
