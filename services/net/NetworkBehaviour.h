#pragma once
// The networking layer's networked component: the steps by which the layer would write and read its
// state for the other side, the step before a client starts it, and the layer's notifications of the
// object's start on the server, on a client, as the local player and of its authority (by default they
// do nothing).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Component.h"

namespace services {

class NetworkBehaviour : public engine::Component {
public:
    // Appends the state to `writer`; true when anything changed since the last write.
    virtual bool OnSerialize(std::vector<std::uint8_t>& writer, bool initialState) { return false; }
    virtual void OnDeserialize(std::span<const std::uint8_t> reader, bool initialState) {}
    virtual void PreStartClient() {}

    virtual void OnStartServer() {}
    virtual void OnStartClient() {}
    virtual void OnStartLocalPlayer() {}
    virtual void OnStartAuthority() {}
    virtual void OnStopAuthority() {}
};

}  // namespace services
