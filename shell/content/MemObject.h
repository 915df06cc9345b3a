#pragma once
// A scope object that holds one engine object: holding it registers it in the current memory scope,
// reading it during a scene change keeps it alive across the change, and unloading releases it.
#include <string>

#include "engine/Object.h"
#include "shell/content/IScopeObject.h"

namespace Zendra {

class MemObject : public IScopeObject {
public:
    MemObject() = default;
    ~MemObject() override = default;
    MemObject(const MemObject&) = delete;
    MemObject& operator=(const MemObject&) = delete;

    // "{type}('{held object}')" while the held object lives, the type's name alone otherwise.
    virtual std::string ToString() const;

    int scopeIndex() const override { return m_scopeIndex; }
    void setScopeIndex(int value) override { m_scopeIndex = value; }
    bool scopeUsed() const override { return m_scopeUsed; }
    void setScopeUsed(bool value) override { m_scopeUsed = value; }
    // The held object's engine instance id; 0 when none is held.
    int objectInstanceID() const override { return m_memoryObjectID; }
    // Takes the object out of the scopes, releases it and lets it go; nothing when none is held.
    void Unload() override;
    // Frees what the held object stands for; called by Unload while it is still held.
    virtual void Release() = 0;

    // The held object (none once it was destroyed); a read during a scene change marks it used.
    engine::Object* memoryObject();
    // Holds `newObject` and registers it in the current scope; nothing when it is none or an object
    // is already held.
    void SetMemoryObject(engine::Object* newObject);

private:
    engine::Ref<engine::Object> m_memoryObject;
    // Kept apart from the handle: the registry key must stay the same even if the engine object is
    // destroyed before it is unloaded.
    int m_memoryObjectID = 0;
    int m_scopeIndex = 0;
    bool m_scopeUsed = false;
};

}  // namespace Zendra
