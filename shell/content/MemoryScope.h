#pragma once
// Memory scopes decide which loaded content survives a scene change. Scope objects register in the
// current scope as they load; a scene change opens the next scope beside the previous one, marks what
// is used meanwhile, and at its end unloads whatever of the previous scope was not used and asks the
// engine to drop unreferenced content and reclaim memory. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/content/IScopeObject.h"

namespace Zendra {

class MemoryScope {
public:
    MemoryScope(std::string name, int index);

    const std::string& name() const { return m_name; }
    int index() const { return m_index; }
    // The engine instance ids of the objects loaded in this scope, in load order.
    const std::vector<int>& loadedObjectIDs() const { return m_listLoadedObjectIDs; }

    void AddLoadedObject(int instanceID);
    // Appends each id this scope does not list yet.
    void AddLoadedObjects(const std::vector<int>& instanceIDs);
    // Unloads every listed object and empties the list.
    void Clear();
    // Unloads every listed object that `listException` does not hold, empties the list and returns the
    // ids that were kept, in order.
    std::vector<int> Clear(const std::vector<int>& listException);

    static void LoadedObject(IScopeObject* obj);
    static void UnloadedObject(IScopeObject* obj);
    // Marks `obj` used while a scene change runs; nothing otherwise.
    static void SetUsedToScope(IScopeObject* obj);
    static void UnloadObject(int instanceID);

    static void BeginScope(const std::string& scopeName);
    static void EndScope();
    static void BeginNextScope(const std::string& scopeName);
    static void EndPrevScope();

    static MemoryScope* currentScope() { return s_currentScope.get(); }
    static MemoryScope* previousScope() { return s_previousScope.get(); }
    // The scopes that a nested BeginScope set aside, oldest first.
    static const std::vector<std::unique_ptr<MemoryScope>>& stackMemoryScope() { return s_stackMemoryScope; }
    static const std::vector<IScopeObject*>& listUsedObjects() { return s_listUsedObjects; }
    // The object registered under the id; none when there is none.
    static IScopeObject* FindScopeObject(int instanceID);
    // Drops every scope and registration without unloading anything (a fresh start, for tests).
    static void ResetState();

private:
    friend class IScopeObject;
    // Takes an object that is going away out of the registry and the used list.
    static void Forget(IScopeObject* obj);

    std::string m_name;
    int m_index;
    std::vector<int> m_listLoadedObjectIDs;

    static inline std::unique_ptr<MemoryScope> s_currentScope;
    static inline std::unique_ptr<MemoryScope> s_previousScope;
    static inline std::vector<std::unique_ptr<MemoryScope>> s_stackMemoryScope;
    static inline std::vector<IScopeObject*> s_listUsedObjects;
    static inline std::unordered_map<int, IScopeObject*> s_dictScopeObjects;
};

}  // namespace Zendra
