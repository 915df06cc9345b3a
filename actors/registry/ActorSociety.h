#pragma once
// The actor component that keeps the actor's squared distances to the other actors, gap between their
// radius spheres, recomputed when the registry asks.
#include <limits>
#include <vector>

#include "actors/controller/ActorComponent.h"

namespace Zendra {

class ActorSociety : public ActorComponent, public IActorSociety {
public:
    static constexpr float MAX_DISTANCE = std::numeric_limits<float>::max();

    void InitActor(const ActorDataPtr&) override {}
    void Clear() override {}

    const Distances& actorSqrDistances() const override { return m_dicSqrDistances; }
    // The stored value; the largest finite float for none or an actor never measured.
    float GetSqrDistance(const IActorController* other) const;
    bool IsInSqrDistance(const IActorController* other, float fSqrDistance) const {
        return GetSqrDistance(other) <= fSqrDistance;
    }
    void SetActorDistance(const IActorController* other, float distance) {
        m_dicSqrDistances[other] = distance;
    }
    void DelActorDistance(const IActorController* other) override { m_dicSqrDistances.erase(other); }

    // The squared distance between the two positions less the square of the two radii's sum, never
    // below 0; the largest finite float, logged, when either lacks a model or a transform.
    static float CalcDistance(IActorController* a, IActorController* b);
    void CalcActorDistance(IActorController* other);
    void UpdateDistances(const std::vector<IActorController*>* actors) override;

protected:
    // The component wake, then it is the controller's society.
    void Awake() override;

private:
    Distances m_dicSqrDistances;
};

}  // namespace Zendra
