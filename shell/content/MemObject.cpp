/*
 * Holds one engine object on behalf of a memory scope, keeping handle, id and registration in
 * step.
 */
#include "shell/content/MemObject.h"

#include <typeinfo>

#include "engine/text/Format.h"
#include "shell/content/MemoryScope.h"

namespace Zendra {

std::string MemObject::ToString() const {
    const std::string self = engine::TypeName(typeid(*this));
    if (engine::Object* held = m_memoryObject.get()) return engine::FormatArgs("{0}('{1}')", self, held->ToString());
    return self;
}

void MemObject::Unload() {
    if (m_memoryObjectID == 0) return;
    // Deregistration reads the id, and Release still needs the held object, so both come before
    // the fields are cleared.
    MemoryScope::UnloadedObject(this);
    Release();
    m_memoryObject = nullptr;
    m_memoryObjectID = 0;
}

engine::Object* MemObject::memoryObject() {
    if (m_memoryObjectID != 0 && !m_scopeUsed) MemoryScope::SetUsedToScope(this);
    return m_memoryObject.get();
}

void MemObject::SetMemoryObject(engine::Object* newObject) {
    if (newObject == nullptr || m_memoryObjectID != 0) return;
    m_memoryObject = newObject;
    // The id is set before registering, because the scope files the object under it.
    m_memoryObjectID = newObject->instanceId();
    MemoryScope::LoadedObject(this);
}

}  // namespace Zendra
