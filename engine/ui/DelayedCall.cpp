/*
 * Keeps pending calls on a runner component that sits on the owner's entity and is added with the
 * first call scheduled there. Update takes out the calls that are due and runs them through the
 * logged wrapper. Ids are shared by all runners, so cancelling by id searches the scene, while the
 * owner-based methods go straight to one runner.
 */
#include "engine/ui/DelayedCall.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/LoggedCall.h"

namespace engine {

namespace {

// Every runner of the running engine: one per entity that has scheduled a call.
template <class F>
bool ForEachRunner(F&& visit) {
    // Visits inactive entities too, so a waiting call can still be found; stops at the first visit
    // that returns true.
    Engine* running = Engine::Current();
    if (!running) return false;
    std::vector<Entity*> stack = running->rootEntities();
    while (!stack.empty()) {
        Entity* at = stack.back();
        stack.pop_back();
        for (DelayedCall* runner : at->GetComponents<DelayedCall>())
            if (visit(runner)) return true;
        for (Entity* child : at->children()) stack.push_back(child);
    }
    return false;
}

}  // namespace

DelayedCall* DelayedCall::RunnerOf(const Component* owner) {
    return owner && owner->entity() ? owner->entity()->GetComponent<DelayedCall>() : nullptr;
}

int DelayedCall::Schedule(Component* owner, std::function<void()> call, float seconds) {
    if (!owner || !owner->entity() || !call) return 0;
    DelayedCall* runner = RunnerOf(owner);
    if (!runner) runner = owner->entity()->AddComponent<DelayedCall>();
    if (!runner) return 0;
    // Incremented before use, so the first id is 1 and 0 stays free to mean that nothing was
    // scheduled.
    const int id = ++s_nextId;
    // At time 10, a delay of 2 is due at 12 and a delay of -1 is due at 10.
    runner->m_pending.push_back({id, Ref<Component>(owner),
                                 Time::timeAsDouble() + (seconds > 0 ? seconds : 0), Time::frameCount(),
                                 std::move(call)});
    return id;
}

bool DelayedCall::Cancel(int id) {
    if (id <= 0) return false;
    return ForEachRunner([id](DelayedCall* runner) {
        return std::erase_if(runner->m_pending, [id](const Pending& p) { return p.id == id; }) > 0;
    });
}

void DelayedCall::CancelAll(const Component* owner) {
    // The runner is shared by the entity's components, so calls are matched by owner; those whose
    // owner is gone are dropped along the way.
    if (DelayedCall* runner = RunnerOf(owner))
        std::erase_if(runner->m_pending,
                      [owner](const Pending& p) { return !p.owner || p.owner.get() == owner; });
}

bool DelayedCall::IsInvoking(const Component* owner) {
    DelayedCall* runner = RunnerOf(owner);
    if (!runner) return false;
    for (const Pending& p : runner->m_pending)
        if (p.owner.get() == owner) return true;
    return false;
}

void DelayedCall::Update() {
    const double now = Time::timeAsDouble();
    std::erase_if(m_pending, [](const Pending& p) { return !p.owner; });
    // Due calls are taken out first: a call may schedule or cancel others, or destroy this runner.
    std::vector<Pending> due;
    std::erase_if(m_pending, [&](Pending& p) {
        // The frame test holds back a call with no delay, which is already due in the frame that
        // scheduled it.
        if (p.due > now || p.frame == Time::frameCount()) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        // Checked again because an earlier call in this loop may have destroyed the owner.
        if (!p.owner) continue;
        LoggedCall("Delayed call of " + p.owner->ToString(), p.call);
    }
}

}  // namespace engine
