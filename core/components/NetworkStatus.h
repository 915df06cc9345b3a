#pragma once
// The device's network reachability as an observed value, read when the service wakes and then every
// `checkStatusInterval` seconds of real time (also while the game is paused).
#include "core/behaviours/AppSingleton.h"
#include "core/components/IntervalProcessor.h"
#include "core/events/EventExValue.h"
#include "engine/Object.h"
#include "engine/device/Device.h"

namespace Zendra {

class NetworkStatus : public AppSingleton<NetworkStatus> {
public:
    // Not reachable until the first read.
    static inline EventEx::Value<engine::NetworkReachability> currentStatus{engine::NetworkReachability::NotReachable};

    float checkStatusInterval = 0.5f;

    void UpdateNetworkStatus();

protected:
    // The placed service registers as the single instance, so that the cloud backup, which trusts
    // `currentStatus` only while the service exists, can tell a device without network.
    void OnAwake() override;
    void Start() override;

private:
    engine::Ref<IntervalProcessor> m_intervalProcessor;
};

}  // namespace Zendra
