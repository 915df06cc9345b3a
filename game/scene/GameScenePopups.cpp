/*
 * Passes the cloud backup flow's requests on to the framework's popups. From Awake to OnDestroy
 * the component listens to the cloud manager's two request events, and a request's title, message
 * and callback go straight to the yes/no popup or the notice. It keeps no state of its own, so the
 * pairing of added and removed handlers is all there is to maintain.
 */
#include "game/scene/GameScenePopups.h"

#include "engine/Entity.h"
#include "online/CloudManager.h"
#include "screens/framework/focus/UIEventManager.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/UIPopupOk.h"
#include "screens/framework/popups/UIPopupYesNo.h"

namespace Moonfield {

namespace {

using Zendra::CloudStore::CloudManager;
namespace EventEx = Zendra::EventEx;

using Request = EventEx::On<std::string, std::string, EventEx::On<>>;

}  // namespace

void GameScenePopups::Place(engine::Entity* root) {
    engine::Entity* holder = engine::Entity::Create("Popups", root);
    holder->AddComponent<Zendra::UIEventManager>();
    holder->AddComponent<GameScenePopups>();
    Zendra::FrameworkPopups::PlaceOk(root);
    Zendra::FrameworkPopups::PlaceYesNo(root);
}

void GameScenePopups::Awake() {
    CloudManager::requestOpenYesNo.Add(Request(this, &GameScenePopups::OpenYesNo));
    CloudManager::requestOpenOk.Add(Request(this, &GameScenePopups::OpenOk));
}

// The handlers are built anew here, so they must name the same object and methods that Awake
// added.
void GameScenePopups::OnDestroy() {
    CloudManager::requestOpenYesNo.Delete(Request(this, &GameScenePopups::OpenYesNo));
    CloudManager::requestOpenOk.Delete(Request(this, &GameScenePopups::OpenOk));
}

void GameScenePopups::OpenYesNo(const std::string& title, const std::string& message,
                                const EventEx::On<>& onYes) {
    // A request carries a callback for yes alone, hence the null after it.
    Zendra::UIPopupYesNo::RequestOpen(title, message, onYes, nullptr);
}

void GameScenePopups::OpenOk(const std::string& title, const std::string& message,
                             const EventEx::On<>& onClose) {
    Zendra::UIPopupOk::RequestOpen(title, message, onClose);
}

}  // namespace Moonfield
