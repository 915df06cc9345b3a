/*
 * Tracks loaded scope objects by engine instance id, so that a scene change can unload what is no
 * longer wanted. The scopes list ids only; one shared registry maps an id to its object, and
 * unloading goes through that lookup. A change runs from BeginNextScope, which sets the current
 * scope aside as the previous one, to EndPrevScope, which clears it. In between, BeginScope,
 * EndScope and BeginNextScope are refused.
 */
#include "shell/content/MemoryScope.h"

#include <algorithm>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "engine/device/MemoryControl.h"

namespace Zendra {

IScopeObject::~IScopeObject() { MemoryScope::Forget(this); }

MemoryScope::MemoryScope(std::string name, int index) : m_name(std::move(name)), m_index(index) {}

void MemoryScope::AddLoadedObject(int instanceID) { m_listLoadedObjectIDs.push_back(instanceID); }

void MemoryScope::AddLoadedObjects(const std::vector<int>& instanceIDs) {
    for (int id : instanceIDs)
        if (std::find(m_listLoadedObjectIDs.begin(), m_listLoadedObjectIDs.end(), id) == m_listLoadedObjectIDs.end())
            m_listLoadedObjectIDs.push_back(id);
}

void MemoryScope::Clear() {
    // Unloading may register or drop objects elsewhere: walk a copy of the list.
    const std::vector<int> ids = std::exchange(m_listLoadedObjectIDs, {});
    for (int id : ids) UnloadObject(id);
}

std::vector<int> MemoryScope::Clear(const std::vector<int>& listException) {
    const std::vector<int> ids = std::exchange(m_listLoadedObjectIDs, {});
    std::vector<int> kept;
    for (int id : ids) {
        if (std::find(listException.begin(), listException.end(), id) != listException.end())
            kept.push_back(id);
        else
            UnloadObject(id);
    }
    return kept;
}

// An object whose index already equals the current scope's counts as registered, which keeps its
// id from being listed twice. Index 0 stands for no scope, as scope indices start at 1.
void MemoryScope::LoadedObject(IScopeObject* obj) {
    if (!obj || !s_currentScope) return;
    if (obj->scopeIndex() == s_currentScope->m_index) return;
    s_dictScopeObjects[obj->objectInstanceID()] = obj;
    s_currentScope->AddLoadedObject(obj->objectInstanceID());
    obj->setScopeIndex(s_currentScope->m_index);
}

// The id stays in its scope's list; when that scope is cleared later, the lookup finds no object
// and passes over it. Index 0 lets the object register again.
void MemoryScope::UnloadedObject(IScopeObject* obj) {
    if (!obj) return;
    s_dictScopeObjects.erase(obj->objectInstanceID());
    obj->setScopeIndex(0);
    obj->setScopeUsed(false);
}

// Adds without looking for duplicates; MemObject and ObjectPool test the used flag first to avoid
// a second entry.
void MemoryScope::SetUsedToScope(IScopeObject* obj) {
    if (!obj || !s_previousScope) return;
    s_listUsedObjects.push_back(obj);
    obj->setScopeUsed(true);
}

void MemoryScope::UnloadObject(int instanceID) {
    if (IScopeObject* obj = FindScopeObject(instanceID)) obj->Unload();
}

void MemoryScope::BeginScope(const std::string& scopeName) {
    if (s_previousScope) {
        Debug::LogErrorFormat("BeginScope('{0}') is failed. call EndPrevScope() first.", scopeName);
        return;
    }
    if (s_currentScope) s_stackMemoryScope.push_back(std::move(s_currentScope));
    // The index is the nesting depth: 1 for the first scope, 2 once one scope has been set aside.
    s_currentScope = std::make_unique<MemoryScope>(scopeName, static_cast<int>(s_stackMemoryScope.size()) + 1);
}

void MemoryScope::EndScope() {
    if (s_previousScope) {
        Debug::LogError("EndScope() is failed. call EndPrevScope() first.");
        return;
    }
    if (s_currentScope) s_currentScope->Clear();
}

void MemoryScope::BeginNextScope(const std::string& scopeName) {
    if (s_previousScope) {
        Debug::LogErrorFormat("BeginNextScope('{0}') is failed. call EndPrevScope() first.", scopeName);
        return;
    }
    if (!s_currentScope) {
        BeginScope(scopeName);
        return;
    }
    s_listUsedObjects.clear();
    // The new scope takes over the index, so objects carried across already match it.
    const int index = s_currentScope->m_index;
    s_previousScope = std::move(s_currentScope);
    s_currentScope = std::make_unique<MemoryScope>(scopeName, index);
}

void MemoryScope::EndPrevScope() {
    if (!s_previousScope) {
        Debug::Log("MemoryScope.EndPrevScope() : not exist previous scope.");
        return;
    }
    if (s_listUsedObjects.empty()) {
        s_previousScope->Clear();
    } else {
        // With ids 11, 12 and 13 in the previous scope and only 12 used, 11 and 13 are unloaded
        // and 12 moves to the current scope's list. Resetting the flag lets the next change mark
        // the object anew.
        std::vector<int> exceptions;
        exceptions.reserve(s_listUsedObjects.size());
        for (IScopeObject* obj : s_listUsedObjects) {
            exceptions.push_back(obj->objectInstanceID());
            obj->setScopeUsed(false);
        }
        s_listUsedObjects.clear();
        const std::vector<int> kept = s_previousScope->Clear(exceptions);
        s_currentScope->AddLoadedObjects(kept);
    }
    s_previousScope.reset();
    engine::MemoryControl::UnloadUnusedAssets();
    engine::MemoryControl::CollectGarbage();
}

IScopeObject* MemoryScope::FindScopeObject(int instanceID) {
    auto it = s_dictScopeObjects.find(instanceID);
    return it == s_dictScopeObjects.end() ? nullptr : it->second;
}

void MemoryScope::ResetState() {
    s_currentScope.reset();
    s_previousScope.reset();
    s_stackMemoryScope.clear();
    s_listUsedObjects.clear();
    s_dictScopeObjects.clear();
}

// Compares pointers instead of looking up the id, because this runs from the base destructor, when
// the derived object that supplies the id is already gone.
void MemoryScope::Forget(IScopeObject* obj) {
    std::erase_if(s_dictScopeObjects, [obj](const auto& entry) { return entry.second == obj; });
    std::erase(s_listUsedObjects, obj);
}

}  // namespace Zendra
