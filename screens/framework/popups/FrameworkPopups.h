#pragma once
// The framework's popups as the scene places them: the notice and the question over a blocker that
// stops the pointer from reaching what lies beneath, their buttons and back-key answers wired, the
// named one-button notice as an engine template, and the top layer. Every layout number is here.
#include <string>

namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace Zendra {

class GlobalTopUI;
class UIPopupOk;
class UIPopupYesNo;

class FrameworkPopups {
public:
    // The engine template of the named one-button notice.
    static constexpr const char* SINGLE_TEMPLATE = "Zendra.UIPopupSingle";
    // Above the board's own sorted canvases.
    static constexpr int POPUP_SORT_ORDER = 100;
    static constexpr int TOP_LAYER_SORT_ORDER = 200;

    // Placed active under a full-screen `parent`, so that they wake and register before the first request;
    // they hide themselves when they start. The back key answers the notice with a close and the question
    // with no.
    static UIPopupOk* PlaceOk(engine::Entity* parent);
    static UIPopupYesNo* PlaceYesNo(engine::Entity* parent);
    // Registers SINGLE_TEMPLATE with the engine (again replaces it).
    static void RegisterTemplates(engine::Engine& engine);
    // The top layer on its own canvas over the whole screen, with its panel, faded group and indicator,
    // opening its notices from SINGLE_TEMPLATE.
    static GlobalTopUI* PlaceTopLayer();

private:
    FrameworkPopups() = delete;
};

}  // namespace Zendra
