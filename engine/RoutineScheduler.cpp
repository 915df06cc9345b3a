#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
    enum class Wait { NextFrame, GameTime, RealTime, EndOfFrame, Async };

    int id = 0;
    const Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::vector<std::shared_ptr<Routine>> stack;  // the started routine, then nested ones
    Wait wait = Wait::NextFrame;
    int yieldFrame = 0;  // frame of the step that set the wait
    bool yieldedInEndOfFrame = false;
    double until = 0;
    std::shared_ptr<IAsyncWait> async;
    bool stopped = false;
    bool running = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    std::unique_ptr<Entry> entry;
    if (m_spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(m_spare.back());
        m_spare.pop_back();
    }
    entry->id = m_nextId++;
    entry->owner = owner;
    if (owner) entry->ownerLife = owner->life();
    entry->stack.push_back(std::make_shared<Routine>(std::move(routine)));
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    Advance(ref);
    if (ref.stopped) return {};
    return RoutineHandle(ref.id);
}

// Outside a step, a stopped routine's locals go at once, so what they hold (a tween it waits on) stops in
// the same frame; inside one they go when the step is over.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e->id == handle.id()) e->stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : m_entries)
        if (e->owner == owner) e->stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : m_entries)
        if (e->id == handle.id()) return !e->stopped;
    return false;
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
    ++m_depth;
    while (!entry.stopped) {
        std::shared_ptr<Routine> top = entry.stack.back();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, top->ToString() + " failed: " + e.what());
            entry.stopped = true;
            break;
        } catch (...) {
            Log::Write(LogLevel::Exception, top->ToString() + " failed with an unknown error");
            entry.stopped = true;
            break;
        }
        if (entry.stopped) break;
        if (!more) {
            entry.stack.pop_back();
            if (entry.stack.empty()) {
                entry.stopped = true;
                break;
            }
            continue;  // the parent goes on in the same step
        }
        const YieldValue& yielded = top->Current();
        entry.yieldFrame = Time::frameCount();
        entry.yieldedInEndOfFrame = Time::inEndOfFrame();
        entry.async.reset();
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&yielded)) {
            if (*nested && !(*nested)->done()) {
                entry.stack.push_back(*nested);
                continue;  // a nested routine starts at once and runs to its end first
            }
            entry.wait = Entry::Wait::NextFrame;
        } else if (auto* async = std::get_if<std::shared_ptr<IAsyncWait>>(&yielded)) {
            if (!*async || (*async)->isDone()) continue;  // already done: go on at once
            entry.wait = Entry::Wait::Async;
            entry.async = *async;
        } else if (auto* seconds = std::get_if<WaitForSeconds>(&yielded)) {
            entry.wait = Entry::Wait::GameTime;
            entry.until = Time::timeAsDouble() + seconds->seconds;
        } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&yielded)) {
            entry.wait = Entry::Wait::RealTime;
            entry.until = Time::realtimeSinceStartupAsDouble() + real->seconds;
        } else if (std::holds_alternative<WaitForEndOfFrame>(yielded)) {
            entry.wait = Entry::Wait::EndOfFrame;
        } else {
            entry.wait = Entry::Wait::NextFrame;
        }
        break;
    }
    --m_depth;
    entry.running = false;
}

void RoutineScheduler::StepFrame() {
    const int frame = Time::frameCount();
    // Routines started during this phase wait for the next frame: walk only what was there.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || e.running) continue;
        if (e.ownerLife && !IsAlive(e.ownerLife)) {
            e.stopped = true;
            continue;
        }
        if (e.yieldFrame >= frame) continue;
        bool due = false;
        switch (e.wait) {
            case Entry::Wait::NextFrame:
                due = true;
                break;
            case Entry::Wait::GameTime:
                due = Time::timeAsDouble() >= e.until;
                break;
            case Entry::Wait::RealTime:
                due = Time::realtimeSinceStartupAsDouble() >= e.until;
                break;
            case Entry::Wait::Async:
                due = !e.async || e.async->isDone();
                break;
            case Entry::Wait::EndOfFrame:
                break;
        }
        if (due) Advance(e);
    }
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    const int frame = Time::frameCount();
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || e.running || e.wait != Entry::Wait::EndOfFrame) continue;
        if (e.yieldedInEndOfFrame && e.yieldFrame >= frame)
            continue;  // that one waits for the next frame's end
        if (e.ownerLife && !IsAlive(e.ownerLife)) {
            e.stopped = true;
            continue;
        }
        Advance(e);
    }
    Compact();
}

void RoutineScheduler::Clear() {
    for (auto& e : m_entries) e->stopped = true;
    Compact();
}

void RoutineScheduler::Compact() {
    if (m_depth > 0) return;
    constexpr size_t MAX_SPARE = 256;
    std::vector<std::unique_ptr<Entry>> ended;
    size_t kept = 0;
    for (std::unique_ptr<Entry>& e : m_entries) {
        if (e->stopped && !e->running)
            ended.push_back(std::move(e));
        else
            m_entries[kept++] = std::move(e);
    }
    if (ended.empty()) return;
    m_entries.resize(kept);
    // The routines' locals go now, as with a fresh entry; what their release starts lands in m_entries.
    for (std::unique_ptr<Entry>& e : ended) {
        e->stack.clear();
        e->ownerLife.reset();
        e->async.reset();
        e->owner = nullptr;
        e->wait = Entry::Wait::NextFrame;
        e->yieldFrame = 0;
        e->yieldedInEndOfFrame = false;
        e->until = 0;
        e->stopped = false;
        e->running = false;
        if (m_spare.size() < MAX_SPARE) m_spare.push_back(std::move(e));
    }
}

}  // namespace engine
