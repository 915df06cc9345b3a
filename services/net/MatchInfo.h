#pragma once
// What the match-making service tells of a match: the match one created or joined (with the host's
// address), and the summary of one listed match.
#include <cstdint>
#include <string>

namespace services {

using NetworkID = std::uint64_t;

struct MatchInfo {
    NetworkID networkId = 0;
    std::string address;
    std::uint16_t port = 0;
};

struct MatchInfoSnapshot {
    NetworkID networkId = 0;
    std::string name;
    int currentSize = 0;
    int maxSize = 0;
    bool isPrivate = false;
};

}  // namespace services
