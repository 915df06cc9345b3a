#pragma once
// The description of one actor, supplied by the game's data: its name, the pool or asset name of its
// model object, the model's scale, and how it moves and takes knock-backs.
#include <memory>
#include <string>

namespace Zendra {

class IActorData {
public:
    virtual ~IActorData() = default;
    virtual std::string name() const = 0;
    virtual std::string modelPath() const = 0;
    virtual float modelScale() const = 0;
    virtual float fActorSpeed() const = 0;
    virtual float fActorWeight() const = 0;
    virtual bool bThrowable() const = 0;
};

using ActorDataPtr = std::shared_ptr<const IActorData>;

}  // namespace Zendra
