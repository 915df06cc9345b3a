#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/io/PlayerPrefs.h"

namespace engine {

namespace {
Engine* s_current = nullptr;
}

Engine::Engine(std::unique_ptr<IClock> clock) : m_clock(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    if (s_current) throw std::logic_error("only one engine may run at a time");
    s_current = this;
    Time::Reset();
    m_lastFrameRealtime = m_clock->realtime();
}

Engine::~Engine() {
    m_pendingLoads.clear();
    for (Transform* root : std::vector<Transform*>(m_roots)) DestroyNow(root->entity());
    m_routines.Clear();
    s_current = nullptr;
}

Engine* Engine::Current() { return s_current; }

void Engine::Tick(double seconds) {
    if (ManualClock* manual = manualClock()) manual->Advance(seconds);
    RunFrame();
}

void Engine::Call(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, std::string(what) + " of " + c->ToString() + " failed: " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, std::string(what) + " of " + c->ToString() + " failed");
    }
}

void Engine::RunFrame() {
    m_inFrame = true;
    // 1. clocks
    double now = m_clock->realtime();
    double unscaled = std::max(0.0, now - m_lastFrameRealtime);
    m_lastFrameRealtime = now;
    Time::s_unscaledDeltaTime = static_cast<float>(unscaled);
    Time::s_unscaledTime += unscaled;
    double scaled = std::min(unscaled, static_cast<double>(Time::s_maximumDeltaTime)) * Time::s_timeScale;
    Time::s_deltaTime = static_cast<float>(scaled);
    Time::s_time += scaled;
    ++Time::s_frameCount;

    // 2. start what is due
    std::vector<Component*> starting;
    starting.swap(m_pendingStart);
    for (Component* c : starting) {
        if (!c) continue;
        c->m_startQueued = false;
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        Call(c, &Component::Start, "Start");
    }
    // 3. updates
    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->m_enableCalled) Call(c, &Component::Update, "Update");
    }
    // 4. routine steps
    m_routines.StepFrame();
    // 5. late updates
    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->m_enableCalled) Call(c, &Component::LateUpdate, "LateUpdate");
    }
    // 6. end of frame
    Time::s_inEndOfFrame = true;
    m_routines.StepEndOfFrame();
    ProcessDestroyQueue();
    Time::s_inEndOfFrame = false;
    m_inFrame = false;
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& [name, additive] : loads) DoLoadScene(name, additive);
    Compact();
}

void Engine::SetApplicationPause(bool paused) {
    m_paused = paused;
    if (!paused) m_lastFrameRealtime = m_clock->realtime();  // time away is not a frame's duration
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_awake || !c->m_entity->activeInHierarchy()) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, "OnApplicationPause of " + c->ToString() + " failed: " + e.what());
        }
    }
}

void Engine::SetApplicationFocus(bool focused) {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_awake || !c->m_entity->activeInHierarchy()) continue;
        try {
            c->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, "OnApplicationFocus of " + c->ToString() + " failed: " + e.what());
        }
    }
}

void Engine::Quit() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (c && c->m_awake && c->m_entity->activeInHierarchy()) Call(c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
    for (Transform* root : std::vector<Transform*>(m_roots)) DestroyNow(root->entity());
    Compact();
    // Stored preferences reach the device's storage when the application ends.
    PlayerPrefs::Save();
}

// --- entities and components -------------------------------------------------------------------------

void Engine::AddEntity(std::unique_ptr<Entity> entity, Entity* parent) {
    Entity* raw = entity.get();
    m_entities.emplace(raw->instanceId(), std::move(entity));
    Transform* t = raw->transform();
    if (parent) {
        t->m_parent = parent->transform();
        parent->transform()->m_children.push_back(t);
        raw->m_activeInHierarchy = parent->activeInHierarchy();
    } else {
        m_roots.push_back(t);
        raw->m_sceneHandle = m_buildingScene ? m_buildingScene : m_activeScene;
    }
}

void Engine::OnComponentAdded(Component* c) {
    m_components.push_back(c);
    if (m_batchDepth > 0) {
        c->m_inBatch = true;
        m_batchWake.push_back(c);
    } else if (c->m_entity->activeInHierarchy()) {
        Wake(c);
    }
}

void Engine::Wake(Component* c) {
    if (c->m_awake || c->m_destroyed) return;
    c->m_awake = true;
    c->m_inBatch = false;
    Call(c, &Component::Awake, "Awake");
    EnableIfActive(c);
}

void Engine::EnableIfActive(Component* c) {
    if (!c->m_awake || c->m_destroyed || c->m_enableCalled) return;
    if (c->HasEnabledFlag() && !c->m_enabled) return;
    if (!c->m_entity->activeInHierarchy()) return;
    c->m_enableCalled = true;
    Call(c, &Component::OnEnable, "OnEnable");
    if (!c->m_started && !c->m_startQueued && c->m_enableCalled) {
        c->m_startQueued = true;
        m_pendingStart.push_back(c);
    }
}

void Engine::Disable(Component* c) {
    if (!c->m_enableCalled) return;
    c->m_enableCalled = false;
    Call(c, &Component::OnDisable, "OnDisable");
    m_routines.StopAll(c);
}

void Engine::OnActiveChanged(Entity* entity, bool nowActive) {
    // The whole subtree takes its new state first, so a component that wakes sees its children as they are.
    std::vector<Ref<Entity>> changed;
    std::vector<Entity*> pending{entity};
    while (!pending.empty()) {
        Entity* e = pending.back();
        pending.pop_back();
        Entity* p = e->parent();
        bool now = e == entity ? nowActive : (p->m_activeInHierarchy && e->m_activeSelf);
        if (now == e->m_activeInHierarchy) continue;
        e->m_activeInHierarchy = now;
        changed.emplace_back(e);
        auto children = e->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    for (auto& ref : changed) {
        Entity* e = ref.get();
        if (!e) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : e->m_components) components.emplace_back(c.get());
        for (auto& cref : components) {
            Component* c = cref.get();
            if (!c || c == e->m_transform) continue;
            if (nowActive) {
                if (!c->m_awake) {
                    if (!c->m_inBatch) Wake(c);
                } else {
                    EnableIfActive(c);
                }
            } else {
                Disable(c);
            }
        }
    }
}

void Engine::Destroy(Entity* entity) {
    if (entity) m_destroyQueue.push_back(entity->life());
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Write(LogLevel::Error, "Destroying the transform is not permitted; destroy the entity instead");
        return;
    }
    m_destroyQueue.push_back(component->life());
}

void Engine::DestroyImmediate(Entity* entity) {
    if (entity) DestroyNow(entity);
}

void Engine::DestroyImmediate(Component* component) {
    if (component && !dynamic_cast<Transform*>(component)) DestroyNow(component);
}

void Engine::DontDestroyOnLoad(Entity* entity) {
    if (!entity) return;
    Transform* root = entity->transform()->root();
    root->entity()->m_sceneHandle = 0;
}

void Engine::DestroyNow(Component* c) {
    if (c->m_destroyed) return;
    Disable(c);
    c->m_destroyed = true;
    if (c->m_awake) Call(c, &Component::OnDestroy, "OnDestroy");
    m_routines.StopAll(c);
    std::replace(m_components.begin(), m_components.end(), c, static_cast<Component*>(nullptr));
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), c, static_cast<Component*>(nullptr));
    std::replace(m_batchWake.begin(), m_batchWake.end(), c, static_cast<Component*>(nullptr));
    m_needsCompact = true;
    Entity* entity = c->m_entity;
    auto& list = entity->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(Entity* entity) {
    auto ref = Ref<Entity>(entity);
    for (Entity* child : entity->children())
        if (Ref<Entity> r(child); r) DestroyNow(child);
    if (!ref) return;
    std::vector<Ref<Component>> components;
    for (auto it = entity->m_components.rbegin(); it != entity->m_components.rend(); ++it)
        if (it->get() != entity->m_transform) components.emplace_back(it->get());
    for (auto& c : components)
        if (c) DestroyNow(c.get());
    if (!ref) return;
    Transform* t = entity->transform();
    auto& siblings = t->Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->m_parent = nullptr;
    m_entities.erase(entity->instanceId());
}

void Engine::ProcessDestroyQueue() {
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& life : queue) {
            if (!IsAlive(life)) continue;
            if (auto* entity = dynamic_cast<Entity*>(life->object))
                DestroyNow(entity);
            else if (auto* component = dynamic_cast<Component*>(life->object))
                DestroyNow(component);
        }
    }
}

void Engine::Compact() {
    if (!m_needsCompact || m_inFrame) return;
    std::erase(m_components, nullptr);
    std::erase(m_pendingStart, nullptr);
    m_needsCompact = false;
}

bool Engine::IsFindable(const Component* c) const {
    return c && !c->m_destroyed && c->m_entity->activeInHierarchy();
}

Entity* Engine::Find(const std::string& name) const {
    for (auto& [id, entity] : m_entities)
        if (entity->activeInHierarchy() && entity->name() == name) return entity.get();
    return nullptr;
}

std::vector<Entity*> Engine::rootEntities() const {
    std::vector<Entity*> result;
    for (Transform* t : m_roots) result.push_back(t->entity());
    return result;
}

// --- batches, scenes and templates -------------------------------------------------------------------

void Engine::BeginBatch() { ++m_batchDepth; }

void Engine::EndBatch() {
    if (--m_batchDepth > 0) return;
    auto batch = std::move(m_batchWake);
    m_batchWake.clear();
    for (Component* c : batch) {
        if (!c) continue;
        c->m_inBatch = false;
        if (Ref<Component> ref(c); ref && c->m_entity->activeInHierarchy()) Wake(c);
    }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { m_scenes[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return m_scenes.count(name) > 0; }

bool Engine::LoadScene(const std::string& name, bool additive) {
    if (!HasScene(name)) {
        Log::Write(LogLevel::Error, "Scene '" + name + "' is not registered");
        return false;
    }
    if (m_inFrame)
        m_pendingLoads.emplace_back(name, additive);
    else
        DoLoadScene(name, additive);
    return true;
}

void Engine::DoLoadScene(const std::string& name, bool additive) {
    auto builder = m_scenes.at(name);
    if (!additive) {
        for (Transform* root : std::vector<Transform*>(m_roots))
            if (Ref<Transform> ref(root); ref && root->entity()->m_sceneHandle != 0) DestroyNow(root->entity());
        ProcessDestroyQueue();
    }
    int handle = m_nextSceneHandle++;
    if (!additive) {
        m_activeScene = handle;
        m_activeSceneName = name;
    }
    int previousBuilding = m_buildingScene;
    m_buildingScene = handle;
    BeginBatch();
    try {
        builder();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, "Building scene '" + name + "' failed: " + e.what());
    }
    m_buildingScene = previousBuilding;
    EndBatch();
    Compact();
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    m_templates[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const { return m_templates.count(name) > 0; }

Entity* Engine::Instantiate(const std::string& name, Entity* parent) {
    auto it = m_templates.find(name);
    if (it == m_templates.end()) {
        Log::Write(LogLevel::Error, "Template '" + name + "' is not registered");
        return nullptr;
    }
    auto builder = it->second;
    BeginBatch();
    Entity* result = nullptr;
    try {
        result = builder(parent);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, "Building template '" + name + "' failed: " + e.what());
    }
    EndBatch();
    return result;
}

}  // namespace engine
