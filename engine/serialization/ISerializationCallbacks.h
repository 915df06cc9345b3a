#pragma once
// Hooks that a stored record receives from the serialiser: just before its fields are written and just
// after they have been read back.
namespace engine {

class ISerializationCallbacks {
public:
    virtual ~ISerializationCallbacks() = default;
    virtual void OnBeforeStore() = 0;
    virtual void OnAfterRestore() = 0;
};

}  // namespace engine
