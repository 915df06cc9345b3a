/*
 * Writes the slot and ready flag as two bytes and reads them back, remembering the last written
 * values to detect changes.
 */
#include "services/net/NetworkLobbyPlayer.h"

namespace services {

bool NetworkLobbyPlayer::OnSerialize(std::vector<std::uint8_t>& writer, bool initialState) {
    writer.push_back(m_slot);
    writer.push_back(m_readyToBegin ? 1 : 0);
    // Both bytes are appended even when nothing changed. The remembered values start at -1, which
    // no real value equals, so the first write reports a change.
    const bool changed =
        initialState || m_writtenSlot != m_slot || m_writtenReady != (m_readyToBegin ? 1 : 0);
    m_writtenSlot = m_slot;
    m_writtenReady = m_readyToBegin ? 1 : 0;
    return changed;
}

void NetworkLobbyPlayer::OnDeserialize(std::span<const std::uint8_t> reader, bool initialState) {
    if (reader.size() < 2) return;
    m_slot = reader[0];
    m_readyToBegin = reader[1] != 0;
}

}  // namespace services
