/*
 * Measures how far the actor's controller is from others and stores the results by controller
 * pointer. UpdateDistances runs CalcActorDistance for each listed actor, which gets its number
 * from CalcDistance and writes it over the old one. A failed measurement is stored as
 * MAX_DISTANCE, so readers see it as out of reach.
 */
#include "actors/registry/ActorSociety.h"

#include <string>

#include "actors/model/ActorModel.h"
#include "core/log/DebugEmpty.h"

namespace Zendra {

namespace {

std::string ActorText(IActorController* actor) {
    if (!actor) return "null";
    if (auto* object = dynamic_cast<engine::Object*>(actor)) return object->ToString();
    return "actor";
}

}  // namespace

void ActorSociety::Awake() {
    ActorComponent::Awake();
    if (IActorController* controller = actorController()) controller->setSociety(this);
}

float ActorSociety::GetSqrDistance(const IActorController* other) const {
    if (!other) return MAX_DISTANCE;
    auto it = m_dicSqrDistances.find(other);
    return it == m_dicSqrDistances.end() ? MAX_DISTANCE : it->second;
}

float ActorSociety::CalcDistance(IActorController* a, IActorController* b) {
    const char* failure = nullptr;
    // The pointers are fetched with null guards up front so that the checks below can name the
    // first thing missing.
    ActorModel* modelA = a ? a->model() : nullptr;
    ActorModel* modelB = b ? b->model() : nullptr;
    engine::Transform* transformA = a ? a->transform() : nullptr;
    engine::Transform* transformB = b ? b->transform() : nullptr;
    if (!a || !b)
        failure = "an actor is missing";
    else if (!modelA || !modelB)
        failure = "an actor has no model";
    else if (!transformA || !transformB)
        failure = "an actor has no transform";
    if (failure) {
        Debug::LogErrorFormat("Distance( {0}, {1} ) if failed!!\n{2}", ActorText(a), ActorText(b),
                              std::string(failure));
        return MAX_DISTANCE;
    }
    const float sqrDistance = (transformA->position() - transformB->position()).sqrMagnitude();
    const float radii = modelA->actorRadius() + modelB->actorRadius();
    // Squares are subtracted, so no root is needed. Positions 5 apart with radii 1 and 1 give 25 -
    // 4 = 21; with radii 3 and 3, 25 - 36 is negative and becomes 0.
    const float gap = sqrDistance - radii * radii;
    return gap > 0 ? gap : 0;
}

void ActorSociety::CalcActorDistance(IActorController* other) {
    if (!other) return;
    IActorController* own = actorController();
    // The actor's distance to itself is 0 without a measurement, so it needs no model and logs
    // nothing.
    SetActorDistance(other, other == own ? 0 : CalcDistance(own, other));
}

// Entries are only added or overwritten; an actor absent from the list keeps its last value until
// DelActorDistance.
void ActorSociety::UpdateDistances(const std::vector<IActorController*>* actors) {
    if (!actors) return;
    for (IActorController* actor : *actors) CalcActorDistance(actor);
}

}  // namespace Zendra
