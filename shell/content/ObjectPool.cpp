/*
 * Hands out and takes back reusable instances of one template per pool, with a static registry
 * that finds pools by name. The same name loads the template asset and is given to the instances,
 * so that a returned one finds its pool. Popping takes from the inactive stack and creates on the
 * spot when that is empty, while the growth routine fills the stack ahead of need. OnDestroy
 * releases instances and template, fails waiting requests and leaves the memory scope.
 */
#include "shell/content/ObjectPool.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "shell/content/AssetManager.h"
#include "shell/content/AssetRequest.h"
#include "shell/content/ManagedObject.h"
#include "shell/content/MemoryScope.h"
#include "shell/content/ObjectRequest.h"

namespace Zendra {

using ObjectPool = ObjectPoolManager::ObjectPool;

namespace {

// Removes `instance` from `list`; false when it is not there.
bool Erase(std::vector<engine::Ref<ManagedObject>>& list, ManagedObject* instance) {
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

ObjectPool* ObjectPool::FindPool(const std::string& szName) {
    auto it = s_dicObjectPools.find(szName);
    return it == s_dicObjectPools.end() ? nullptr : it->second.get();
}

ObjectPool* ObjectPool::GetPool(const std::string& szName) {
    if (szName.empty()) return nullptr;
    if (ObjectPool* pool = FindPool(szName)) return pool;
    engine::Transform* parent = ObjectPoolManager::s_transform();
    if (!parent) {
        Debug::LogErrorFormat("ObjectPool.GetPool({0}) is failed. OjbectPoolManager is not instantiated.",
                              szName);
        return nullptr;
    }
    engine::Entity* entity = engine::Entity::Create(PREFIX_POOL_NAME + szName, parent->entity());
    if (!entity) return nullptr;
    ObjectPool* pool = entity->AddComponent<ObjectPool>();
    if (!pool) return nullptr;
    pool->m_szName = szName;
    s_dicObjectPools[szName] = pool;
    return pool;
}

// The registry is emptied before any pool is destroyed, so OnDestroy finds no entry to erase and
// the walk over the moved map is undisturbed.
void ObjectPool::ClearPool() {
    auto pools = std::move(s_dicObjectPools);
    s_dicObjectPools.clear();
    engine::Engine* engine = engine::Engine::Current();
    for (auto& [name, ref] : pools) {
        ObjectPool* pool = ref.get();
        if (!pool) continue;
        pool->Clear();
        if (engine) engine->Destroy(pool->entity());
    }
}

void ObjectPool::DestroyPool(const std::string& szName) {
    auto it = s_dicObjectPools.find(szName);
    if (it == s_dicObjectPools.end()) return;
    ObjectPool* pool = it->second.get();
    s_dicObjectPools.erase(it);
    if (pool)
        if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(pool->entity());
}

void ObjectPool::Awake() {
    // The id must be known before registering, as it is the registry key; it is stored because
    // OnDestroy needs the same key to deregister.
    m_objectInstanceID = entity()->instanceId();
    m_transform = transform();
    MemoryScope::LoadedObject(this);
}

void ObjectPool::OnDestroy() {
    // A pool that goes while it is still registered (its entity destroyed from outside) leaves the registry.
    auto it = s_dicObjectPools.find(m_szName);
    // An entry that already refers to another live pool of the same name is left alone.
    if (it != s_dicObjectPools.end() && (!it->second || it->second.get() == this)) s_dicObjectPools.erase(it);
    Clear();
    ObjectRequest::OnPoolDestroyed(this);
    MemoryScope::UnloadedObject(this);
}

void ObjectPool::Unload() {
    DestroyPool(m_szName);
}

void ObjectPool::MarkUsed() {
    if (!m_scopeUsed) MemoryScope::SetUsedToScope(this);
}

ManagedObject* ObjectPool::PopInstance() {
    MarkUsed();
    ManagedObject* instance = nullptr;
    // Handles whose instance was destroyed meanwhile are dropped: with A below a dead B, B is
    // discarded and A handed out.
    while (!instance && !m_stackDisables.empty()) {
        instance = m_stackDisables.back().get();
        m_stackDisables.pop_back();
    }
    if (!instance) instance = CreateInstance();
    if (!instance) return nullptr;
    m_lstActives.emplace_back(instance);
    instance->entity()->SetActive(true);
    return instance;
}

void ObjectPool::PushInstance(ManagedObject* instManaged) {
    if (!instManaged) return;
    // A managed instance missing from the actives is turned away, since stacking it again could
    // hand it out twice.
    if (!Erase(m_lstActives, instManaged)) {
        if (instManaged->isManaged()) return;
        // A stranger taken in gets this pool's name, so that its next return finds the pool again
        // instead of destroying it.
        instManaged->InitInstance(m_transform.get(), m_szName);
    }
    m_stackDisables.emplace_back(instManaged);
    instManaged->RestoreInstance(m_transform.get(), m_orgTemplatePosition, m_orgTemplateRotation,
                                 m_orgTemplateScale, m_orgLayer);
}

void ObjectPool::PushAll() {
    // The list is moved out first, so a restore hook that pops or returns instances cannot disturb
    // the walk.
    auto actives = std::move(m_lstActives);
    m_lstActives.clear();
    for (auto& ref : actives) {
        ManagedObject* instance = ref.get();
        if (!instance) continue;
        m_stackDisables.emplace_back(instance);
        instance->RestoreInstance(m_transform.get(), m_orgTemplatePosition, m_orgTemplateRotation,
                                  m_orgTemplateScale, m_orgLayer);
    }
}

void ObjectPool::DelInstance(ManagedObject* instManaged) {
    if (!Erase(m_lstActives, instManaged)) Erase(m_stackDisables, instManaged);
}

// A new template may have another placement, so the next instance made records it afresh.
void ObjectPool::SetTemplate(engine::TemplateAsset* templateAsset) {
    m_objTemplate = templateAsset;
    m_bPlacementRecorded = false;
}

void ObjectPool::RecordPlacement(ManagedObject* instance) {
    if (m_bPlacementRecorded) return;
    m_bPlacementRecorded = true;
    engine::Transform* placed = instance->transform();
    m_orgTemplatePosition = placed->localPosition();
    m_orgTemplateRotation = placed->localRotation();
    m_orgTemplateScale = placed->localScale();
    m_orgLayer = instance->entity()->layer();
}

// The new instance is in neither list yet; PopInstance files it as active, CoCaching as inactive.
ManagedObject* ObjectPool::CreateInstance() {
    if (!m_objTemplate) SetTemplate(AssetManager::LoadAsset<engine::TemplateAsset>(m_szName));
    engine::TemplateAsset* templateAsset = m_objTemplate.get();
    engine::Entity* created = templateAsset ? templateAsset->Instantiate(entity()) : nullptr;
    if (!created) {
        Debug::LogErrorFormat("ObjectPool.CreateInstance() is failed. name = '{0}'", m_szName);
        return nullptr;
    }
    ManagedObject* instance = created->GetComponent<ManagedObject>();
    if (!instance) instance = created->AddComponent<ManagedObject>();
    if (!instance) return nullptr;
    RecordPlacement(instance);
    instance->InitInstance(m_transform.get(), m_szName);
    return instance;
}

// `iAddSize` raises the target for the pool's total size: at target 5, adding 3 while the routine
// runs gives 8, and the caller gets the handle of that same routine.
engine::RoutineHandle ObjectPool::StartCacheAsync(int iAddSize) {
    const int add = std::max(0, iAddSize);
    if (m_bCaching) {
        m_iCachingSize += add;
        return m_coCaching;
    }
    // Raised before the start because CoCaching lowers it itself on ending; raised afterwards, it
    // could stay up for a routine already over.
    m_bCaching = true;
    m_iCachingSize += add;
    m_coCaching = StartCoroutine(CoCaching());
    if (!m_coCaching) m_bCaching = false;
    return m_coCaching;
}

engine::Routine ObjectPool::CoCaching() {
    if (!m_scopeUsed) {
        MemoryScope::SetUsedToScope(this);
        // Asking the registry again marks the template asset used as well.
        if (m_objTemplate) AssetManager::LoadAsset<engine::TemplateAsset>(m_szName);
    }
    // Progress covers the template load only; it reads 1 while instances are still being made.
    if (m_objTemplate) {
        m_fCachingProgress = 1.0f;
    } else {
        m_fCachingProgress = 0.0f;
        auto request = AssetManager::LoadAssetAsync<engine::TemplateAsset>(m_szName);
        while (request && !request->isDone()) {
            m_fCachingProgress = request->progress();
            co_yield nullptr;
        }
        engine::TemplateAsset* loaded = request ? request->asset() : nullptr;
        if (loaded)
            SetTemplate(loaded);
        else
            m_bFailedLoad = true;
        m_fCachingProgress = 1.0f;
    }
    // Size and target are read anew each turn, so a target raised meanwhile counts. Handed-out
    // instances count too: with 2 out, 1 inactive and a target of 5, two more are made.
    while (size() < m_iCachingSize) {
        ManagedObject* instance = CreateInstance();
        // Without this exit, a template that yields no instance would keep the loop from ending.
        if (!instance) break;
        m_stackDisables.emplace_back(instance);
        instance->entity()->SetActive(false);
        co_yield nullptr;
    }
    m_bCaching = false;
    m_coCaching = {};
}

void ObjectPool::Clear() {
    // Stopped first, so the routine cannot refill the lists. A stopped routine does not reach its
    // own final resets, hence the ones here.
    if (m_coCaching) StopCoroutine(m_coCaching);
    m_coCaching = {};
    m_bCaching = false;
    m_iCachingSize = 0;
    m_bFailedLoad = false;
    // Remembered before the handle is cleared, so the asset is unloaded only if this pool held it.
    const bool hadTemplate = static_cast<bool>(m_objTemplate);
    SetTemplate(nullptr);
    for (auto* list : {&m_lstActives, &m_stackDisables}) {
        for (auto& ref : *list)
            if (ManagedObject* instance = ref.get()) instance->DelInstance();
        list->clear();
    }
    if (hadTemplate) AssetManager::Unload(m_szName);
}

}  // namespace Zendra
