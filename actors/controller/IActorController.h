#pragma once
// The contract of a 3D actor: a controller that carries the actor's components (its model, movement and
// society), each of which hears the actor's data and its clearing; the model object loaded into it; the
// movement's speed and radius; the society's distances to the other actors.
#include <map>
#include <vector>

#include "actors/controller/IActorData.h"
#include "engine/Transform.h"

namespace Zendra {

class ActorModel;
class IActorMovement;
class IActorSociety;

class IActorController {
public:
    virtual ~IActorController() = default;
    virtual engine::Transform* transform() = 0;
    virtual const ActorDataPtr& actorData() const = 0;
    virtual ActorModel* model() const = 0;
    virtual void setModel(ActorModel* model) = 0;
    virtual IActorMovement* movement() const = 0;
    virtual void setMovement(IActorMovement* movement) = 0;
    virtual IActorSociety* society() const = 0;
    virtual void setSociety(IActorSociety* society) = 0;
    virtual void InitActor(ActorDataPtr data) = 0;
    virtual void Clear() = 0;
};

class IActorComponent {
public:
    virtual ~IActorComponent() = default;
    virtual IActorController* actorController() const = 0;
    virtual void InitActor(const ActorDataPtr& data) = 0;
    virtual void Clear() = 0;
};

class IActorObject {
public:
    virtual ~IActorObject() = default;
    virtual float radius() const = 0;
    virtual void InitActor(IActorController* actorCtrl) = 0;
    virtual void ClearActor() = 0;
};

class IActorMovement {
public:
    virtual ~IActorMovement() = default;
    virtual float currentSpeed() const = 0;
    virtual void setCurrentSpeed(float speed) = 0;
    virtual float radius() const = 0;
    virtual void setRadius(float radius) = 0;
};

class IActorSociety {
public:
    using Distances = std::map<const IActorController*, float>;
    virtual ~IActorSociety() = default;
    virtual const Distances& actorSqrDistances() const = 0;
    virtual void UpdateDistances(const std::vector<IActorController*>* actors) = 0;
    virtual void DelActorDistance(const IActorController* other) = 0;
};

}  // namespace Zendra
