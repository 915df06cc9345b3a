/*
 * Runs the frame loop and carries components from creation through waking, enabling, starting and
 * updating to destruction. Wake, EnableIfActive, Disable and DestroyNow set their flags before
 * they call component code, so a call that comes back in finds the step already taken. Relist
 * turns those flags into the two lists that Walk goes through for Update and LateUpdate. Scene and
 * template builders run inside a batch, which holds waking back until the outermost EndBatch. A
 * destroyed object goes to the graveyard and is freed when the outermost destruction returns.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <functional>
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

// Handles read as empty from here on; the memory goes when the engine frees its dead.
void EndLife(Object* object) {
    object->life()->object = nullptr;
}

// A list lent for the length of one walk and handed back emptied, its room kept for the next: walks of
// the same kind run inside each other (an OnEnable that switches on another entity), so each borrows
// its own.
template <class T>
class Scratch {
public:
    Scratch() {
        auto& pool = Pool();
        // With nothing to borrow the list starts out new and joins the pool when its scope ends,
        // so walks nested three deep leave three lists behind for later.
        if (pool.empty()) return;
        m_items = std::move(pool.back());
        pool.pop_back();
    }
    ~Scratch() {
        m_items.clear();
        Pool().push_back(std::move(m_items));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return m_items; }
    std::vector<T>* operator->() { return &m_items; }

private:
    static std::vector<std::vector<T>>& Pool() {
        // One pool per element type and per thread, so borrowing needs no lock.
        static thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
    std::vector<T> m_items;
};
}  // namespace

// Holds freeing back while a destruction runs; the outermost one frees the dead on its way out.
struct Engine::DestroyScope {
    explicit DestroyScope(Engine& engine) : m_engine(engine) { ++m_engine.m_destroyDepth; }
    ~DestroyScope() {
        // An entity's destruction counts 1, that of its component 2, and another entity destroyed
        // from that component's OnDestroy 3. The inner two just count down again; the first one
        // frees what all three left.
        if (m_engine.m_destroyDepth > 1) {
            --m_engine.m_destroyDepth;
            return;
        }
        // Still counted as inside, so that a destructor that destroys more adds to the list being freed.
        while (!m_engine.m_graveyard.empty()) {
            // Moved out before it is freed: a destructor may push onto m_graveyard, and the vector
            // being cleared must not grow meanwhile. The loop then takes up what was added.
            auto dead = std::move(m_engine.m_graveyard);
            m_engine.m_graveyard.clear();
            dead.clear();
        }
        --m_engine.m_destroyDepth;
    }
    DestroyScope(const DestroyScope&) = delete;
    DestroyScope& operator=(const DestroyScope&) = delete;
    Engine& m_engine;
};

Engine::Engine(std::unique_ptr<IClock> clock)
    : m_clock(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    // Throwing here leaves the running engine's s_current alone, since the destructor does not run
    // for an object whose constructor threw.
    if (s_current) throw std::logic_error("only one engine may run at a time");
    s_current = this;
    Time::Reset();
    // Read now, so that the first frame measures from the engine's creation and not from the
    // clock's zero.
    m_lastFrameRealtime = m_clock->realtime();
}

Engine::~Engine() {
    // Loads still waiting are dropped first. The entities go while s_current is still set, so
    // their OnDisable and OnDestroy can reach the engine through Current().
    m_pendingLoads.clear();
    m_sceneLoads.clear();
    DestroyRoots(false);
    m_routines.Clear();
    s_current = nullptr;
}

Engine* Engine::Current() {
    return s_current;
}

void Engine::Tick(double seconds) {
    if (ManualClock* manual = manualClock()) manual->Advance(seconds);
    RunFrame();
}

template <class F>
void Engine::Call(Component* c, F&& call, const char* what) {
    // A failure ends here in the log, so one throwing component does not cut short the walk or the
    // lifecycle step that called it.
    try {
        std::invoke(call, c);
    } catch (const std::exception& e) {
        LogFailure(c, what, e.what());
    } catch (...) {
        LogFailure(c, what, nullptr);
    }
}

void Engine::LogFailure(const Component* c, const char* what, const char* error) const {
    // The failing call may have destroyed its own component first: name it only while it is listed.
    bool listed = std::find(m_components.begin(), m_components.end(), c) != m_components.end();
    std::string text =
        std::string(what) + " of " + (listed ? c->ToString() : "a destroyed component") + " failed";
    if (error) text += std::string(": ") + error;
    Log::Write(LogLevel::Exception, text);
}

template <class F>
void Engine::Notify(F&& call, const char* what) {
    // A scene loaded inside a notification compacts the component list: walk handles taken beforehand.
    std::vector<Ref<Component>> listeners;
    listeners.reserve(m_components.size());
    for (Component* c : m_components)
        if (c) listeners.emplace_back(c);
    for (auto& ref : listeners) {
        Component* c = ref.get();
        // Asked again right before the call, since an earlier listener may have destroyed this one
        // or switched its entity off. The enabled flag is not looked at: a disabled component is
        // notified too.
        if (c && c->m_awake && c->m_entity->activeInHierarchy()) Call(c, call, what);
    }
}

void Engine::RunFrame() {
    // While this is set, LoadScene queues its request and Compact leaves the component list as it
    // is.
    m_inFrame = true;
    // 1. clocks
    double now = m_clock->realtime();
    // A clock that went backwards gives a frame of 0 seconds, not a negative one.
    double unscaled = std::max(0.0, now - m_lastFrameRealtime);
    m_lastFrameRealtime = now;
    Time::s_unscaledDeltaTime = static_cast<float>(unscaled);
    Time::s_unscaledTime += unscaled;
    // The cap and the scale touch game time alone. With a maximum of 0.1 and a scale of 0.5, a
    // frame of 0.25 s adds 0.25 to unscaled time and 0.05 to game time.
    double scaled = std::min(unscaled, static_cast<double>(Time::s_maximumDeltaTime)) * Time::s_timeScale;
    Time::s_deltaTime = static_cast<float>(scaled);
    Time::s_time += scaled;
    ++Time::s_frameCount;

    // 2. start what is due
    std::vector<Ref<Component>> starting;
    // Swapped out, so a component that gets enabled from one of these Start calls queues for the
    // next frame.
    starting.swap(m_pendingStart);
    for (auto& ref : starting) {
        Component* c = ref.get();
        if (!c) continue;
        c->m_startQueued = false;
        // One that was disabled since it queued is dropped. As m_startQueued is already cleared,
        // enabling it later queues it again.
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        // Listed before Start runs, so its first Update can follow in this same frame.
        Relist(c);
        Call(c, &Component::Start, "Start");
    }
    // 3. updates
    Walk(m_updates, &Component::Update, &Component::m_noUpdate, "Update");
    // 4. routine steps
    m_routines.StepFrame();
    // 5. late updates
    Walk(m_lateUpdates, &Component::LateUpdate, &Component::m_noLateUpdate, "LateUpdate");
    // 6. end of frame
    Time::s_inEndOfFrame = true;
    m_routines.StepEndOfFrame();
    ProcessDestroyQueue();
    Time::s_inEndOfFrame = false;
    m_inFrame = false;
    // m_inFrame is false by now, so a LoadScene called from a scene builder below loads at once
    // and does not touch the list being walked.
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& [name, additive] : loads) DoLoadScene(name, additive);
    AdvanceSceneLoads();
    CloseUpLists();
    Compact();
}

template <class F>
void Engine::Walk(UpdateList& list, F&& call, bool Component::*hasNone, const char* what) {
    // Components made during the walk wait for the next frame.
    const std::uint64_t end = m_nextSerial;
    ++m_walks;
    for (size_t i = 0; i < list.entries.size();) {
        // A copy, because the call below may insert entries and so move the vector's storage.
        const Listed entry = list.entries[i];
        if (entry.serial >= end) break;
        if (!entry.component) {
            ++i;
            continue;
        }
        // Say the list holds serials 3, 7 and 9, and the call on 7 at index 1 switches the already
        // started 5 back on. The list becomes 3, 5, 7, 9, the search finds 7 at index 2, and the
        // walk goes on with 9. Without it, index 2 would call 7 a second time.
        const std::uint64_t shape = m_listShape;
        Call(entry.component, call, what);
        if (m_listShape != shape) {
            // Entries moved: find the place again by creation order.
            i = static_cast<size_t>(EntryOf(list, entry.serial) - list.entries.begin());
            if (i == list.entries.size() || list.entries[i].serial != entry.serial) continue;
        }
        // The component lives exactly while its entry still holds it.
        if (Component* c = list.entries[i].component; c == entry.component && c->*hasNone) Relist(c);
        ++i;
    }
    --m_walks;
}

void Engine::Relist(Component* c) {
    // m_enableCalled stands for the entity's activity as well: switching the entity off goes
    // through Disable, which clears it.
    const bool running = c->m_started && c->m_enableCalled;
    Relist(m_updates, c, c->m_listedForUpdate, running && !c->m_noUpdate);
    Relist(m_lateUpdates, c, c->m_listedForLateUpdate, running && !c->m_noLateUpdate);
}

void Engine::Relist(UpdateList& list, Component* c, bool& listed, bool wanted) {
    // Keeps `emptied` right: taking out a component that is already out would count its entry
    // twice.
    if (listed == wanted) return;
    listed = wanted;
    auto& entries = list.entries;
    // A serial above the last one goes at the end without a search. No entry moves, so a running
    // walk keeps its index and m_listShape stays the same.
    if (wanted && (entries.empty() || entries.back().serial < c->m_serial)) {
        entries.push_back({c->m_serial, c});
        return;
    }
    auto it = EntryOf(list, c->m_serial);
    if (it != entries.end() && it->serial == c->m_serial) {
        // Its emptied entry is still there: take it back, or empty it.
        it->component = wanted ? c : nullptr;
        if (wanted)
            --list.emptied;
        else
            ++list.emptied;
        return;
    }
    if (!wanted) return;
    entries.insert(it, {c->m_serial, c});
    ++m_listShape;
}

std::vector<Engine::Listed>::iterator Engine::EntryOf(UpdateList& list, std::uint64_t serial) {
    // Gives the first entry whose serial is not below the one asked for. In 3, 7, 9 a search for 5
    // gives 7, which is where 5 would be inserted, so callers compare the serial before they take
    // the entry as a match.
    return std::lower_bound(list.entries.begin(), list.entries.end(), serial,
                            [](const Listed& entry, std::uint64_t s) { return entry.serial < s; });
}

void Engine::CloseUpLists() {
    // Erasing would shift the entries under a running walk; the emptied ones stay until a call
    // finds none running.
    if (m_walks > 0) return;
    for (UpdateList* list : {&m_updates, &m_lateUpdates}) {
        if (list->emptied == 0) continue;
        std::erase_if(list->entries, [](const Listed& entry) { return entry.component == nullptr; });
        list->emptied = 0;
        ++m_listShape;
    }
}

void Engine::SetApplicationPause(bool paused) {
    m_paused = paused;
    if (!paused) m_lastFrameRealtime = m_clock->realtime();  // time away is not a frame's duration
    Notify([paused](Component* c) { c->OnApplicationPause(paused); }, "OnApplicationPause");
}

void Engine::SetApplicationFocus(bool focused) {
    Notify([focused](Component* c) { c->OnApplicationFocus(focused); }, "OnApplicationFocus");
}

void Engine::Quit() {
    Notify(&Component::OnApplicationQuit, "OnApplicationQuit");
    // Comes before the save, so that preferences set in OnDisable or OnDestroy are stored as well.
    DestroyRoots(false);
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
        // Only a root is stamped with a scene here. A child needs none for loading, as
        // DestroyRoots looks at the root's handle and takes or leaves the whole tree.
        raw->m_sceneHandle = m_buildingScene ? m_buildingScene : m_activeScene;
    }
}

void Engine::OnComponentAdded(Component* c) {
    // Serials rise with creation and are not given out again, which keeps the update lists sorted.
    // The slot below is different: Compact renumbers it.
    c->m_serial = m_nextSerial++;
    c->m_engineSlot = m_components.size();
    m_components.push_back(c);
    // In a batch the component waits for EndBatch even on an active entity. Outside one, a
    // component on an inactive entity stays asleep until OnActiveChanged reaches it.
    if (m_batchDepth > 0) {
        c->m_inBatch = true;
        m_batchWake.emplace_back(c);
    } else if (c->m_entity->activeInHierarchy()) {
        Wake(c);
    }
}

void Engine::Wake(Component* c) {
    if (c->m_awake || c->m_destroying) return;
    c->m_awake = true;
    c->m_inBatch = false;
    Ref<Component> ref(c);
    Call(c, &Component::Awake, "Awake");
    // Awake may have destroyed the component, which empties the handle. It may also have disabled
    // it, and then EnableIfActive returns without calling OnEnable.
    if (ref) EnableIfActive(c);
}

void Engine::EnableIfActive(Component* c) {
    // The component's own switch and its entity's activation both lead here; m_enableCalled lets
    // OnEnable run once until Disable clears it.
    if (!c->m_awake || c->m_destroying || c->m_enableCalled) return;
    if (c->HasEnabledFlag() && !c->m_enabled) return;
    if (!c->m_entity->activeInHierarchy()) return;
    c->m_enableCalled = true;
    Relist(c);
    Ref<Component> ref(c);
    Call(c, &Component::OnEnable, "OnEnable");
    // OnEnable may have destroyed or disabled the component, so both are checked again. One that
    // has started already is not queued again when it is re-enabled.
    if (ref && !c->m_started && !c->m_startQueued && c->m_enableCalled) {
        c->m_startQueued = true;
        m_pendingStart.push_back(std::move(ref));
    }
}

void Engine::Disable(Component* c) {
    // A component whose OnEnable has not run gets no OnDisable either.
    if (!c->m_enableCalled) return;
    c->m_enableCalled = false;
    Relist(c);
    Ref<Component> ref(c);
    Call(c, &Component::OnDisable, "OnDisable");
    // After the handler, so that a routine started from OnDisable during a destruction ends too.
    // With an empty handle the component is gone and its destruction has stopped them.
    if (ref) m_routines.StopAll(c);
}

void Engine::OnActiveChanged(Entity* entity, bool nowActive) {
    // The whole subtree takes its new state first, so a component that wakes sees its children as they are.
    Scratch<Ref<Entity>> changed;
    Scratch<Entity*> pending;
    pending->push_back(entity);
    while (!pending->empty()) {
        Entity* e = pending->back();
        pending->pop_back();
        Entity* p = e->parent();
        bool now = e == entity ? nowActive : (p->m_activeInHierarchy && e->m_activeSelf);
        // A branch that keeps its state is not entered. When a parent is switched on, a child
        // switched off itself stays inactive, and so does all below it.
        if (now == e->m_activeInHierarchy) continue;
        e->m_activeInHierarchy = now;
        changed->emplace_back(e);
        const auto& children = e->m_transform->m_children;
        // Pushed last to first because the walk pops from the back: with children B and C, B and
        // everything under it come before C.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending->push_back((*it)->entity());
    }
    Scratch<Ref<Component>> components;
    for (auto& ref : *changed) {
        Entity* e = ref.get();
        if (!e) continue;
        components->clear();
        // Handles are taken first, since the calls below may add components to this entity or
        // destroy some.
        for (auto& c : e->m_components)
            if (c.get() != e->m_transform) components->emplace_back(c.get());
        for (auto& cref : *components) {
            Component* c = cref.get();
            if (!c) continue;
            if (nowActive) {
                if (!c->m_awake) {
                    // One still held by a batch is left to EndBatch, which wakes it with the rest
                    // of its tree.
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
    // The queue holds the life record and not the pointer, so an entity that is asked for twice or
    // destroyed earlier is recognised as gone when its turn comes.
    if (entity) m_destroyQueue.push_back(entity->life());
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    // The engine reads an entity's m_transform without a null check, so the transform has to last
    // as long as its entity.
    if (component->m_kind == ObjectKind::Transform) {
        Log::Write(LogLevel::Error, "Destroying the transform is not permitted; destroy the entity instead");
        return;
    }
    m_destroyQueue.push_back(component->life());
}

void Engine::DestroyImmediate(Entity* entity) {
    if (entity) DestroyNow(entity);
}

void Engine::DestroyImmediate(Component* component) {
    if (component && component->m_kind != ObjectKind::Transform) DestroyNow(component);
}

void Engine::DontDestroyOnLoad(Entity* entity) {
    if (!entity) return;
    // The mark goes on the root, so calling this on a child keeps the whole tree. Scene handles
    // count up from 1, which leaves 0 free to mean kept.
    Transform* root = entity->transform()->root();
    root->entity()->m_sceneHandle = 0;
}

void Engine::Renew(Component* c) {
    if (!c || c->m_destroying) return;
    m_routines.StopAll(c);
    c->RenewLife();
    // The queues hold handles: put the component back under its new one.
    if (c->m_startQueued) m_pendingStart.emplace_back(c);
    // The entries under the old handle read as empty and are skipped, so the component is still
    // started or woken once.
    if (c->m_inBatch) m_batchWake.emplace_back(c);
}

// A destruction asked for again from inside its own steps is already under way: the outer one finishes
// it. Nothing is freed before the outermost destruction returns, so `c` and its entity stay in memory
// through every step below, whatever those steps destroy.
void Engine::DestroyNow(Component* c) {
    if (c->m_destroying) return;
    c->m_destroying = true;
    DestroyScope scope(*this);
    Disable(c);
    // Set between the two callbacks: OnDisable can still see the component as active, while from
    // OnDestroy on StartCoroutine refuses it and searches pass it over.
    c->m_destroyed = true;
    // OnDestroy pairs with Awake, so a component that has not woken gets neither.
    if (c->m_awake) Call(c, &Component::OnDestroy, "OnDestroy");
    m_routines.StopAll(c);
    // The slot is emptied and not erased, so the slot numbers of the other components stay valid
    // until Compact.
    if (c->m_engineSlot < m_components.size() && m_components[c->m_engineSlot] == c) {
        m_components[c->m_engineSlot] = nullptr;
        ++m_emptySlots;
    }
    auto& list = c->m_entity->m_components;
    // Looked up after the callbacks, which may have changed the entity's list.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard before the erase, which would otherwise delete the
        // component while EndLife still needs it.
        Bury(std::move(*it));
        list.erase(it);
    }
    EndLife(c);
}

void Engine::DestroyNow(Entity* entity) {
    if (entity->m_destroying) return;
    entity->m_destroying = true;
    DestroyScope scope(*this);
    {
        // Children go first, then the components from the newest to the oldest, then the entity.
        // Handles are needed because each child takes itself out of its parent's list as it goes.
        Scratch<Ref<Entity>> children;
        for (Transform* child : entity->m_transform->m_children) children->emplace_back(child->entity());
        for (auto& child : *children)
            if (child) DestroyNow(child.get());
    }
    {
        Scratch<Ref<Component>> components;
        for (auto it = entity->m_components.rbegin(); it != entity->m_components.rend(); ++it)
            if (it->get() != entity->m_transform) components->emplace_back(it->get());
        for (auto& c : *components)
            if (c) DestroyNow(c.get());
    }
    Transform* t = entity->transform();
    auto& siblings = t->Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->m_parent = nullptr;
    Transform::ShapeChanged();
    // As with components, the entity is buried before its map entry goes, because the last lines
    // still use it and its transform.
    if (auto it = m_entities.find(entity->instanceId()); it != m_entities.end()) {
        Bury(std::move(it->second));
        m_entities.erase(it);
    }
    // The component loop above left the transform out, so its handles are emptied here with those
    // of the entity.
    EndLife(t);
    EndLife(entity);
}

void Engine::Bury(std::unique_ptr<Object> object) {
    m_graveyard.push_back(std::move(object));
}

void Engine::DestroyRoots(bool keepKept) {
    // Each destruction takes its root out of m_roots, so the loop runs over handles taken
    // beforehand. A root destroyed by an earlier one's OnDestroy is skipped.
    std::vector<Ref<Transform>> roots(m_roots.begin(), m_roots.end());
    for (auto& root : roots)
        if (root && !(keepKept && root->entity()->m_sceneHandle == 0)) DestroyNow(root->entity());
}

void Engine::ProcessDestroyQueue() {
    // An OnDestroy may queue more; the loop repeats until nothing is left, so those go now and not
    // a frame later.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& life : queue) {
            if (!IsAlive(life)) continue;
            Object* object = life->object;
            if (object->m_kind == ObjectKind::Entity)
                DestroyNow(static_cast<Entity*>(object));
            else if (object->m_kind != ObjectKind::Other)
                DestroyNow(static_cast<Component*>(object));
        }
    }
}

void Engine::Compact() {
    // The gaps are closed once they are half the list, so that a frame that destroys a few pays for
    // none of the rest.
    if (m_inFrame || m_emptySlots == 0 || m_emptySlots * 2 < m_components.size()) return;
    // With 100 slots, 49 gaps are left alone (98 is below 100) and 50 are closed. The slots are
    // then renumbered, since DestroyNow finds a component by its index.
    std::erase(m_components, nullptr);
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_engineSlot = i;
    std::erase_if(m_pendingStart, [](const Ref<Component>& c) { return !c; });
    m_emptySlots = 0;
}

bool Engine::IsFindable(const Component* c) const {
    return c && !c->m_destroyed && c->m_entity->activeInHierarchy();
}

Entity* Engine::Find(const std::string& name) const {
    // The map has no order, so when several active entities share the name, which of them is
    // returned is not fixed.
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

void Engine::BeginBatch() {
    ++m_batchDepth;
}

void Engine::EndBatch() {
    // Batches nest: a template built inside a scene takes the depth from 2 back to 1 and wakes
    // nothing; the scene's own EndBatch wakes it all.
    if (--m_batchDepth > 0) return;
    // The depth is 0 by now, so a component added from one of these Awake calls wakes at once and
    // does not join this list.
    auto batch = std::move(m_batchWake);
    m_batchWake.clear();
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even when the entity is inactive, since OnActiveChanged would otherwise pass the
        // component over when the entity is switched on later.
        c->m_inBatch = false;
        if (c->m_entity->activeInHierarchy()) Wake(c);
    }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_scenes[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return m_scenes.count(name) > 0;
}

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

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name, bool additive) {
    if (!HasScene(name)) {
        Log::Write(LogLevel::Error, "Scene '" + name + "' is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name, additive, m_sceneLoadFrames);
    m_sceneLoads.push_back(operation);
    return operation;
}

void Engine::AdvanceSceneLoads() {
    // A copy: building a scene may ask for further loads, which start counting in the next frame.
    auto loads = std::move(m_sceneLoads);
    m_sceneLoads.clear();
    for (auto& operation : loads) {
        if (!operation->Advance()) {
            // Not due yet, so it goes back on the list for the next frame.
            m_sceneLoads.push_back(operation);
            continue;
        }
        if (HasScene(operation->sceneName())) DoLoadScene(operation->sceneName(), operation->isAdditive());
        // Called once the scene stands and its batch has ended.
        operation->Finish();
    }
}

void Engine::DoLoadScene(const std::string& name, bool additive) {
    // A copy, so the running builder may register its own name anew without replacing itself. at()
    // throws on an unknown name, so callers check HasScene first.
    auto builder = m_scenes.at(name);
    if (!additive) {
        DestroyRoots(true);
        // Carries out what was queued before the load or by the OnDestroy calls just made, so that
        // none of it is left over when the new scene is built.
        ProcessDestroyQueue();
    }
    // Each load takes a fresh handle, but just a single load makes it the active one. After a
    // first single load with handle 2, an additive load builds its roots under 3 while
    // m_activeScene stays 2.
    int handle = m_nextSceneHandle++;
    if (!additive) {
        m_activeScene = handle;
        m_activeSceneName = name;
    }
    // Kept because a builder may load another scene; the outer build then goes on under its own
    // handle.
    int previousBuilding = m_buildingScene;
    m_buildingScene = handle;
    BeginBatch();
    try {
        // What a builder placed before it threw stays, and wakes in EndBatch like a complete
        // scene.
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

bool Engine::HasTemplate(const std::string& name) const {
    return m_templates.count(name) > 0;
}

Entity* Engine::Instantiate(const std::string& name, Entity* parent) {
    auto it = m_templates.find(name);
    if (it == m_templates.end()) {
        Log::Write(LogLevel::Error, "Template '" + name + "' is not registered");
        return nullptr;
    }
    if (parent && parent->m_destroying) {
        Log::Write(LogLevel::Error, "Template '" + name + "' can't be built under " + parent->name() +
                                        ", which is being destroyed");
        return nullptr;
    }
    auto builder = it->second;
    BeginBatch();
    // A handle, since waking the tree may destroy its root; get() then gives null.
    Ref<Entity> result;
    try {
        result = builder(parent);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, "Building template '" + name + "' failed: " + e.what());
    }
    // Inside an outer batch the tree is returned still asleep and wakes when that batch ends.
    EndBatch();
    return result.get();
}

}  // namespace engine
