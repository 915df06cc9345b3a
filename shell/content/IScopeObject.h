#pragma once
// The contract of a loaded object that takes part in the memory scopes: the scope it registered in,
// whether it was used during the running scene change, the engine id it is registered under, and how
// to unload it.
namespace Zendra {

class IScopeObject {
public:
    virtual int scopeIndex() const = 0;
    virtual void setScopeIndex(int value) = 0;
    virtual bool scopeUsed() const = 0;
    virtual void setScopeUsed(bool value) = 0;
    virtual int objectInstanceID() const = 0;
    virtual void Unload() = 0;

protected:
    IScopeObject() = default;
    IScopeObject(const IScopeObject&) = default;
    IScopeObject& operator=(const IScopeObject&) = default;
    // An object that goes away takes itself out of the scopes' registry and used list, so that they
    // never reach a destroyed object.
    virtual ~IScopeObject();
};

}  // namespace Zendra
