#pragma once
// The networking layer's lobby-player component: the networked object of one player in the lobby, with
// the slot the host gave it and whether it is ready to begin. Its state travels as two bytes (slot,
// ready); a shorter state is ignored.
#include <cstdint>

#include "services/net/NetworkBehaviour.h"

namespace services {

class NetworkLobbyPlayer : public NetworkBehaviour {
public:
    std::uint8_t slot() const { return m_slot; }
    void setSlot(std::uint8_t slot) { m_slot = slot; }
    bool readyToBegin() const { return m_readyToBegin; }
    void setReadyToBegin(bool ready) { m_readyToBegin = ready; }
    // Whether a client has started this player (its pre-start ran).
    bool clientStarted() const { return m_clientStarted; }

    bool OnSerialize(std::vector<std::uint8_t>& writer, bool initialState) override;
    void OnDeserialize(std::span<const std::uint8_t> reader, bool initialState) override;
    void PreStartClient() override { m_clientStarted = true; }

private:
    std::uint8_t m_slot = 0;
    bool m_readyToBegin = false;
    bool m_clientStarted = false;
    // What the last write carried, so that a write tells whether anything changed since.
    int m_writtenSlot = -1;
    int m_writtenReady = -1;
};

}  // namespace services
