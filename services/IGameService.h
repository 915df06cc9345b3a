#pragma once
// The phone platform's game service: the player's sign-in (automatic at initialise unless the player
// chose to play as a guest, or interactive), the signed-in player's id, and the save and load of the
// per-key cloud store (the cloud data set of ICloudSave). Every answer arrives later, never inside the
// call, on a thread of the service, through the events below; whoever listens hands them to the main
// thread itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ICloudSave.h"
#include "services/ServiceEvent.h"

namespace services {

class IGameService {
public:
    virtual ~IGameService() = default;

    // Signs the player in by itself when `autoSignIn` and the player is no guest; with `autoLoad` then
    // loads the cloud store and reports exactly one onLoadComplete for this initialise: true after the
    // cloud data was read, false when the sign-in failed or was skipped or the read failed. Raises
    // onInitializeComplete once the sign-in is settled, before that load.
    virtual void Initialize(bool saveEnabled, bool autoSignIn, bool autoLoad) = 0;
    // An interactive sign-in, which never loads (it ends the guest choice when it succeeds); `done`
    // gets whether the player is signed in afterwards.
    virtual void SignIn(std::function<void(bool)> done) = 0;

    // The player chose to play as a guest: automatic sign-in is skipped. Kept between runs.
    virtual bool isGuest() const = 0;
    virtual void SetGuest(bool guest) = 0;

    virtual bool isSignedIn() const = 0;
    // The signed-in player's id; "" when nobody is signed in.
    virtual std::string playerId() const = 0;

    // Uploads the cloud store; answered by onSaveComplete (false without a signed-in player or with
    // saving disabled).
    virtual void SaveCloud() = 0;
    // Downloads and merges the cloud store; answered by onNewCloudValues (when keys took the cloud's
    // value) and onLoadComplete.
    virtual void LoadCloud() = 0;

    // The cloud data set the store keeps.
    virtual const std::shared_ptr<CloudDataSet>& dataSet() const = 0;

    ServiceEvent<> onInitializeComplete;
    ServiceEvent<bool> onSignedInChanged;
    ServiceEvent<> onSignInFailed;
    ServiceEvent<bool> onSaveComplete;
    ServiceEvent<bool> onLoadComplete;
    ServiceEvent<std::vector<std::string>> onNewCloudValues;

    // The installed service; the local one (on the default cloud save, its state in the player's data
    // folder) when none was installed. Safe from any thread.
    static std::shared_ptr<IGameService> DefaultInstance();
    // Installs `service` (null: back to the local service at the next DefaultInstance()).
    static void SetDefaultInstance(std::shared_ptr<IGameService> service);
};

}  // namespace services
