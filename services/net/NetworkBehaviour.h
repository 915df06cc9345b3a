#pragma once
// The networking layer's networked component: the steps by which the layer would write and read its
// state for the other side, and the step before a client starts it.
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
};

}  // namespace services
