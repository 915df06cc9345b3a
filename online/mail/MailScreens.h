#pragma once
// The mail popup, its row template and the mail badge as the scene places them. Every layout number and
// caption is here.
namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace Zendra {

class UIMailIndicator;
class UIMailPopup;

class MailScreens {
public:
    // The engine template of one mail row.
    static constexpr const char* ITEM_TEMPLATE = "Zendra.UIMailBoxItem";
    static constexpr int POPUP_SORT_ORDER = 110;

    // Registers ITEM_TEMPLATE with the engine (again replaces it).
    static void RegisterTemplates(engine::Engine& engine);
    // The popup over the whole `parent`, closed; it opens through UIMailBox<UIMailBoxItem>::RequestOpen.
    static UIMailPopup* PlaceMailBox(engine::Entity* parent);
    // A badge at the upper right corner of `parent` (a mail button, say).
    static UIMailIndicator* PlaceIndicator(engine::Entity* parent);

private:
    MailScreens() = delete;
};

}  // namespace Zendra
