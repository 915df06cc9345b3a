#pragma once
// The application-wide registry of live actors of one controller type: all of them and, among them, the
// party and the enemies (an actor is in at most one of the two), with registered and unregistered events,
// snapshots that stay valid while the lists change, and, when asked, every society's distances to all
// actors recomputed once a frame. Main thread only.
#include <algorithm>
#include <vector>

#include "actors/controller/IActorController.h"
#include "actors/registry/ActorTemplate.h"
#include "core/behaviours/SingletonManager.h"
#include "core/events/EventEx.h"
#include "core/log/DebugEmpty.h"

namespace Zendra {

template <class T>
class ActorManager : public SingletonManager<ActorManager<T>> {
public:
    static inline EventEx::On<T*> onActorRegistered;
    static inline EventEx::On<T*> onActorUnregistered;

    static const std::string& PATH_ACTOR_TEMPLATE() { return ActorTemplatePath(); }

    const std::vector<T*>& actors() const { return m_lstActors; }
    const std::vector<T*>& partyMembers() const { return m_lstParty; }
    const std::vector<T*>& enemies() const { return m_lstEnemies; }

    // This frame's snapshot of each list, taken when first asked for after the per-frame step.
    const std::vector<T*>& actorsCopyEnumerator() {
        return Snapshot(m_lstActorsCopy, m_lstActors, "!!! actorsCopyEnumerator !!! - added ranges");
    }
    const std::vector<T*>& partyMembersCopyEnumerator() {
        return Snapshot(m_lstPartyCopy, m_lstParty, "!!! partyMembersCopyEnumerator !!! - added ranges");
    }
    const std::vector<T*>& enemiesCopyEnumerator() {
        return Snapshot(m_lstEnemiesCopy, m_lstEnemies, "!!! enemiesCopyEnumerator !!! - added ranges");
    }

    bool updateDistances() const { return m_updateDistances; }
    void setUpdateDistances(bool update) { m_updateDistances = update; }

    void AddActor(T* actor) {
        m_lstActors.push_back(actor);
        onActorRegistered(actor);
    }
    // The unregistered event first; then out of the party and the enemies, out of the actors, and out of
    // every society's distances.
    void DelActor(T* actor) {
        onActorUnregistered(actor);
        std::erase(m_lstEnemies, actor);
        std::erase(m_lstParty, actor);
        std::erase(m_lstActors, actor);
        for (T* other : m_lstActors)
            if (IActorSociety* society = other ? other->society() : nullptr) society->DelActorDistance(actor);
    }
    virtual void Clear() {
        Debug::LogError("ActorManager.Clear()");
        m_lstParty.clear();
        m_lstEnemies.clear();
        const std::vector<T*> gone = m_lstActors;
        for (T* actor : gone) onActorUnregistered(actor);
        m_lstActors.clear();
        m_lstActorsCopy.clear();
        m_lstPartyCopy.clear();
        m_lstEnemiesCopy.clear();
    }
    virtual void AddParty(T* actor) {
        m_lstParty.push_back(actor);
        AddActor(actor);
    }
    virtual void DelParty(T* actor) {
        std::erase(m_lstParty, actor);
        DelActor(actor);
    }
    virtual void ClearParty() {
        while (!m_lstParty.empty()) DelActor(m_lstParty.front());
    }
    virtual void ClearEnemies() {
        while (!m_lstEnemies.empty()) DelActor(m_lstEnemies.front());
    }

    T* GetPartyMemberIndex(int iIndex) const { return At(m_lstParty, iIndex); }
    T* GetEnemyMemberIndex(int iIndex) const { return At(m_lstEnemies, iIndex); }

    void BroadcastActors(const EventEx::On<T*>& call) const { EventEx::BroadcastCall(m_lstActors, call); }

    void SetAllNavRadius(float fValue) {
        for (T* actor : m_lstActors)
            if (IActorMovement* movement = actor ? actor->movement() : nullptr) movement->setRadius(fValue);
    }

protected:
    void OnLogOut() override {}

    void Update() override {
        m_lstActorsCopy.clear();
        m_lstPartyCopy.clear();
        m_lstEnemiesCopy.clear();
        if (!m_updateDistances) return;
        m_controllers.assign(m_lstActors.begin(), m_lstActors.end());
        for (T* actor : m_lstActors)
            if (IActorSociety* society = actor ? actor->society() : nullptr)
                society->UpdateDistances(&m_controllers);
    }

    std::vector<T*> m_lstActors;
    std::vector<T*> m_lstParty;
    std::vector<T*> m_lstEnemies;

private:
    static T* At(const std::vector<T*>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return list[static_cast<std::size_t>(index)];
    }
    static const std::vector<T*>& Snapshot(std::vector<T*>& copy, const std::vector<T*>& live,
                                           const char* warning) {
        if (copy.empty()) {
            copy.assign(live.begin(), live.end());
            Debug::LogWarning(warning);
        }
        return copy;
    }

    std::vector<T*> m_lstActorsCopy;
    std::vector<T*> m_lstPartyCopy;
    std::vector<T*> m_lstEnemiesCopy;
    std::vector<IActorController*> m_controllers;
    bool m_updateDistances = false;
};

}  // namespace Zendra
