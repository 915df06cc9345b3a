#pragma once
// The framework's notice and question in the game's scene, over the board, with the screen-event hub
// that hands them the back key; the cloud backup flow's questions and notices reach them through this
// component, which answers the flow's requests while it lives.
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"

namespace engine {
class Entity;
}

namespace Moonfield {

class GameScenePopups : public engine::Component {
public:
    // Places the popups last under the board's canvas `root`, so that they draw over everything on it.
    static void Place(engine::Entity* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenYesNo(const std::string& title, const std::string& message, const Zendra::EventEx::On<>& onYes);
    void OpenOk(const std::string& title, const std::string& message, const Zendra::EventEx::On<>& onClose);
};

}  // namespace Moonfield
