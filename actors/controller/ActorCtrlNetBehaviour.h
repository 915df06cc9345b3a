#pragma once
// The actor's controller as a networked object: the same contract as the pooled controller, on the
// networking layer's networked component. It logs its wake, enable, start and the layer's notifications,
// and has no state of its own to send.
#include "actors/controller/ActorParts.h"
#include "services/net/NetworkBehaviour.h"

namespace Zendra {

class ActorCtrlNetBehaviour : public ActorControllerOn<services::NetworkBehaviour> {
public:
    engine::Transform* transform() override { return services::NetworkBehaviour::transform(); }

    bool OnSerialize(std::vector<std::uint8_t>& writer, bool initialState) override { return false; }
    void OnDeserialize(std::span<const std::uint8_t> reader, bool initialState) override {}
    void PreStartClient() override {}

    void OnStartServer() override;
    void OnStartClient() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    void OnStopAuthority() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void LogStep(const char* step) const;
};

}  // namespace Zendra
