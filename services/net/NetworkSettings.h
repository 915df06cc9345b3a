#pragma once
// The network lobby's settings, read from the data folder's "network.json": the match-making service's
// address, the address a host binds, the slot count and the time-outs. A missing or damaged file is
// logged (naming it) and the defaults below stand.
#include <string>

namespace services {

struct NetworkSettings {
    static constexpr const char* FILE_NAME = "network.json";

    std::string matchMakerAddress = "http://127.0.0.1:7780";
    std::string bindAddress = "127.0.0.1";
    int maxPlayers = 4;
    double connectTimeoutSeconds = 5;
    double requestTimeoutSeconds = 10;

    static NetworkSettings Load();
};

}  // namespace services
