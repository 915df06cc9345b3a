#include "engine/ImmediateGui.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

struct Entry {
    int id;
    ImmediateGui::Drawer drawer;
};

struct State {
    std::vector<Entry> drawers;
    std::vector<ImmediateGui::DrawnLabel> drawn;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int ImmediateGui::AddDrawer(Drawer drawer) {
    if (!drawer) return 0;
    const int id = S().nextId++;
    S().drawers.push_back({id, std::move(drawer)});
    return id;
}

void ImmediateGui::RemoveDrawer(int id) {
    std::erase_if(S().drawers, [id](const Entry& e) { return e.id == id; });
}

void ImmediateGui::RunPass() {
    S().drawn.clear();
    // A drawer may add or remove drawers; the pass runs those present when it began and still present.
    std::vector<int> ids;
    for (const auto& e : S().drawers) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(S().drawers.begin(), S().drawers.end(), [id](const Entry& e) { return e.id == id; });
        if (it == S().drawers.end()) continue;
        Drawer drawer = it->drawer;
        try {
            drawer();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, std::string("An overlay drawer failed: ") + e.what());
        } catch (...) {
            Log::Write(LogLevel::Exception, "An overlay drawer failed");
        }
    }
}

const std::vector<ImmediateGui::DrawnLabel>& ImmediateGui::drawnLabels() {
    return S().drawn;
}

void ImmediateGui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    S().drawn.push_back({rect, text, style});
}

}  // namespace engine
