#pragma once
// The services the game's scene holds besides the board: the remote settings and analytics, the cloud
// backup flow, the network monitor, the rewarded adverts' manager and the record's scene component. The
// program turns the placement on; a scene built for the bare hand (its tests and benchmarks) leaves the
// services out, so that no cloud load arrives in the middle of a hand they set up themselves.
namespace engine {
class Entity;
}

namespace Moonfield {

class GameServices {
public:
    // Whether GameScene places the services; off until the program (or a test of the whole game) turns
    // it on before the scene loads.
    static inline bool placeServices = false;

    // Places the services under `root` when placeServices is on; the network monitor and the advert
    // manager live for the application and are made only once.
    static void Place(engine::Entity* root);

private:
    GameServices() = delete;
};

}  // namespace Moonfield
