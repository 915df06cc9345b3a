#pragma once
// One entry of the named-asset registry: loads its object synchronously or asynchronously, reports
// progress and errors, and as a memory-scope object belongs to the scope it loaded in; unloading it
// frees what it holds. The registry keeps the entries in the order they were registered.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentAsset.h"
#include "shell/content/AssetManager.h"
#include "shell/content/AssetType.h"
#include "shell/content/MemObject.h"

namespace Zendra {

class AssetManager::ManagedAsset : public MemObject, public std::enable_shared_from_this<ManagedAsset> {
public:
    enum class TYPE { RESOURCE = 0, BUNDLE = 1 };

    ManagedAsset(TYPE type, std::string name) : m_type(type), m_name(std::move(name)) {}

    TYPE type() const { return m_type; }
    const std::string& name() const { return m_name; }
    const std::string& error() const { return m_error; }
    float progress() const { return m_progress; }
    // The loaded object, read through the memory object (a read during a scene change marks it used).
    engine::Object* asset() { return memoryObject(); }
    // True while an object is held; unlike asset(), never counts as a use.
    bool isLoaded() const { return objectInstanceID() != 0; }

    virtual void LoadAsync(const AssetType& type) = 0;
    virtual void Caching(const AssetType& type) = 0;
    // The object as the type, loading it synchronously first when none is held.
    engine::Object* Load(const AssetType& type);

    // The registry's entry; once the registry is initialised a name it lacks becomes a resource entry.
    static std::shared_ptr<ManagedAsset> GetManagedAsset(const std::string& name);
    static std::string FindBundleName(const std::string& szKeyword);
    static void ClearManagedAssets();
    static void UpdateManagedAssets();
    static std::size_t Count() { return s_dicManagedAsset.size(); }
    // Registers `asset` under its name, replacing an earlier entry of that name.
    static void Register(std::shared_ptr<ManagedAsset> asset);
    static bool Contains(const std::string& name) { return s_dicManagedAsset.count(name) > 0; }

protected:
    // Takes ownership of a loaded object and holds it in the current memory scope.
    void Hold(std::unique_ptr<engine::ContentAsset> object);
    // Frees the owned object (the memory object lets go of it after this).
    void DropObject() { m_owned.reset(); }

    TYPE m_type;
    std::string m_name;
    std::string m_error;
    float m_progress = 0.0f;

private:
    std::unique_ptr<engine::ContentAsset> m_owned;

    static inline std::unordered_map<std::string, std::shared_ptr<ManagedAsset>> s_dicManagedAsset;
    static inline std::vector<std::shared_ptr<ManagedAsset>> s_listManagedAsset;
};

}  // namespace Zendra
