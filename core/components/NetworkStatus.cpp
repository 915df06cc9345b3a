/*
 * Publishes reachability through the shared currentStatus, first from OnAwake and then from a
 * processor that Start adds to the same entity.
 */
#include "core/components/NetworkStatus.h"

#include "engine/Entity.h"

namespace Zendra {

void NetworkStatus::UpdateNetworkStatus() { currentStatus.setValue(engine::Device::internetReachability()); }

void NetworkStatus::OnAwake() { UpdateNetworkStatus(); }

void NetworkStatus::Start() {
    m_intervalProcessor = entity()->AddComponent<IntervalProcessor>();
    // The interval is copied here, so a later change of checkStatusInterval does not reach the
    // running processor.
    m_intervalProcessor->setInterval(checkStatusInterval);
    m_intervalProcessor->setRealtime(true);
    m_intervalProcessor->AddProcessor(IntervalProcessor::Action::Member(this, &NetworkStatus::UpdateNetworkStatus));
}

}  // namespace Zendra
