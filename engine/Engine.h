#pragma once
// The engine: owns the entities of the loaded scenes and runs the frame loop.
//
// The order of one frame (RunFrame), the one place it is written down:
//   1. advance the clocks (real, unscaled and game time, frame count);
//   2. start what is due: Start() of every enabled component on an active entity that has not started;
//   3. Update() of every started, enabled component on an active entity, in creation order;
//   4. routine steps: every routine whose wait is over takes its next step;
//   5. LateUpdate() as in 3;
//   6. end of frame: routines waiting for the end of the frame, then deferred destruction, then a
//      scene load asked for during the frame.
// Adding a component to an active entity wakes (Awake, OnEnable) it before AddComponent returns; while a
// scene is being built, every placed object is created first and the whole scene wakes after.
// Any step may destroy anything at once: every walk holds handles and skips what went under it, and an
// entity that is being destroyed takes no new component and no new child.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/CachedCast.h"
#include "engine/Clock.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLoadOperation.h"

namespace engine {

class Entity;
class Component;
class Transform;

class Engine {
public:
    // Runs on `clock` (the system clock when null). One engine exists at a time.
    explicit Engine(std::unique_ptr<IClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; null when there is none.
    static Engine* Current();

    void RunFrame();
    // Moves a manual clock forward by `seconds`, then runs one frame (tests and headless runs).
    void Tick(double seconds);
    IClock& clock() { return *m_clock; }
    ManualClock* manualClock() { return dynamic_cast<ManualClock*>(m_clock.get()); }
    RoutineScheduler& routines() { return m_routines; }

    // Application notifications, sent to every awake component on an active entity.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    bool isPaused() const { return m_paused; }
    // Sends the quit notification and destroys every entity.
    void Quit();

    // Destruction at the end of the frame (or at once, between frames, for DestroyImmediate).
    void Destroy(Entity* entity);
    void Destroy(Component* component);
    void DestroyImmediate(Entity* entity);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(Entity* entity);
    // Gives a live component a new identity for reuse: every handle taken to it so far reads as empty, as
    // after a destruction, and its routines end, while the component itself lives on unchanged.
    void Renew(Component* component);

    // First component of type T on an active entity, also one that has not woken yet.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : m_components)
            if (auto* t = CachedCast<T>(c); t && IsFindable(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> result;
        for (Component* c : m_components)
            if (auto* t = CachedCast<T>(c); t && IsFindable(c)) result.push_back(t);
        return result;
    }
    Entity* Find(const std::string& name) const;
    std::vector<Entity*> rootEntities() const;
    int entityCount() const { return static_cast<int>(m_entities.size()); }

    // Scenes: builders registered by name; a load is single (everything not kept is destroyed) or additive.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads at once between frames; asked during a frame, the load happens at the end of that frame.
    // False for an unknown scene.
    bool LoadScene(const std::string& name, bool additive = false);
    // Loads over frames: the scene is built at the end of the `sceneLoadFrames()`-th frame after the
    // request (counting the frame it was asked in), with progress meanwhile. Null, with an error log, for
    // an unknown scene.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, bool additive = false);
    int sceneLoadFrames() const { return m_sceneLoadFrames; }
    // Below 1 counts as 1.
    void setSceneLoadFrames(int frames) { m_sceneLoadFrames = frames < 1 ? 1 : frames; }
    const std::string& activeSceneName() const { return m_activeSceneName; }
    int activeSceneHandle() const { return m_activeScene; }

    // Templates: named builders that make a fresh entity tree.
    using TemplateBuilder = std::function<Entity*(Entity* parent)>;
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Builds the template under `parent` (null: at the root); the tree wakes once it is complete. Null
    // when the template is unknown, `parent` is being destroyed, or the tree's root went while it woke.
    Entity* Instantiate(const std::string& name, Entity* parent = nullptr);

private:
    friend class Entity;
    friend class Component;
    friend class Transform;

    void AddEntity(std::unique_ptr<Entity> entity, Entity* parent);
    void OnComponentAdded(Component* component);
    void Wake(Component* component);
    void EnableIfActive(Component* component);
    void Disable(Component* component);
    void OnActiveChanged(Entity* entity, bool nowActive);
    void DestroyNow(Entity* entity);
    void DestroyNow(Component* component);
    void ProcessDestroyQueue();
    void DoLoadScene(const std::string& name, bool additive);
    void AdvanceSceneLoads();
    bool IsFindable(const Component* c) const;
    template <class F>
    void Call(Component* c, F&& call, const char* what);
    void LogFailure(const Component* c, const char* what, const char* error) const;
    template <class F>
    void Notify(F&& call, const char* what);
    void DestroyRoots(bool keepKept);
    struct DestroyScope;
    void Bury(std::unique_ptr<Object> object);
    std::vector<Transform*>& roots() { return m_roots; }
    void BeginBatch();
    void EndBatch();
    void Compact();

    // The components with an Update (or a LateUpdate) to run, that is started, enabled and not yet found to
    // have none, in creation order. One that leaves empties its entry, so that a walk keeps its place;
    // the entries close up between frames.
    struct Listed {
        std::uint64_t serial;
        Component* component;  // null once it left
    };
    struct UpdateList {
        std::vector<Listed> entries;
        size_t emptied = 0;
    };
    // Puts the component into the lists it belongs in now, or takes it out, after a change of its flags.
    void Relist(Component* c);
    void Relist(UpdateList& list, Component* c, bool& listed, bool wanted);
    static std::vector<Listed>::iterator EntryOf(UpdateList& list, std::uint64_t serial);
    // Calls `call` on every component of the list made before the walk began that is still listed when
    // the walk reaches it.
    template <class F>
    void Walk(UpdateList& list, F&& call, bool Component::*hasNone, const char* what);
    void CloseUpLists();

    std::unique_ptr<IClock> m_clock;
    RoutineScheduler m_routines;
    double m_lastFrameRealtime = 0;
    bool m_inFrame = false;
    bool m_paused = false;

    std::unordered_map<int, std::unique_ptr<Entity>> m_entities;
    std::vector<Transform*> m_roots;
    std::vector<Component*> m_components;  // creation order; null slots until compaction
    size_t m_emptySlots = 0;
    std::uint64_t m_nextSerial = 1;
    UpdateList m_updates;
    UpdateList m_lateUpdates;
    std::uint64_t m_listShape = 0;  // counts insertions and close-ups, which move entries
    int m_walks = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<std::shared_ptr<ObjectLife>> m_destroyQueue;
    // Destroyed objects are freed once the outermost destruction returns, so that a destruction started
    // from inside another one (an OnDestroy that destroys its own entity) never frees what an outer step
    // still works on. Their handles read as empty at once.
    std::vector<std::unique_ptr<Object>> m_graveyard;
    int m_destroyDepth = 0;

    int m_batchDepth = 0;
    std::vector<Ref<Component>> m_batchWake;

    std::unordered_map<std::string, SceneBuilder> m_scenes;
    std::unordered_map<std::string, TemplateBuilder> m_templates;
    std::string m_activeSceneName;
    int m_activeScene = 1;
    int m_buildingScene = 0;  // while a scene is built, its entities go there
    int m_nextSceneHandle = 2;
    std::vector<std::pair<std::string, bool>> m_pendingLoads;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_sceneLoads;
    int m_sceneLoadFrames = 3;
};

}  // namespace engine
