#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
    enum class Wait { NextFrame, GameTime, RealTime, EndOfFrame, Unwind, Async };

    int id = 0;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Routine routine;                               // the started routine (with all it awaits)
    std::vector<std::shared_ptr<Routine>> nested;  // routines it yielded, innermost last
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
    if (owner) {
        entry->ownerLife = owner->life();
        ++owner->m_routineEntries;
    }
    entry->routine = std::move(routine);
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    ++m_running;
    Advance(ref);
    if (ref.stopped) return {};
    return RoutineHandle(ref.id);
}

void RoutineScheduler::End(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    --m_running;
    m_ended = true;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), handle.id(),
                               [](const std::unique_ptr<Entry>& e, int id) { return e->id < id; });
    return at != m_entries.end() && (*at)->id == handle.id() ? at->get() : nullptr;
}

// Outside a step, a stopped routine's locals go at once, so what they hold (a tween it waits on) stops in
// the same frame; inside one they go when the step is over.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* entry = Find(handle)) End(*entry);
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner && owner->m_routineEntries > 0)
        for (auto& e : m_entries)
            if (e->owner == owner) End(*e);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    const Entry* entry = Find(handle);
    return entry && !entry->stopped;
}

int RoutineScheduler::count() const {
    return m_running;
}

void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
    ++m_depth;
    while (!entry.stopped) {
        Routine& top = entry.nested.empty() ? entry.routine : *entry.nested.back();
        bool more = false;
        try {
            more = top.MoveNext();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, top.ToString() + " failed: " + e.what());
            End(entry);
            break;
        } catch (...) {
            Log::Write(LogLevel::Exception, top.ToString() + " failed with an unknown error");
            End(entry);
            break;
        }
        if (entry.stopped) break;
        if (!more) {
            if (entry.nested.empty()) {
                End(entry);
                break;
            }
            entry.nested.pop_back();
            continue;  // the parent goes on in the same step
        }
        const YieldValue& yielded = top.Current();
        entry.yieldFrame = Time::frameCount();
        entry.yieldedInEndOfFrame = Time::inEndOfFrame();
        entry.async.reset();
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&yielded)) {
            if (*nested && !(*nested)->done()) {
                entry.nested.push_back(*nested);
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
        } else if (std::holds_alternative<WaitForUnwind>(yielded)) {
            if (m_depth == 1) continue;  // this is the outermost step: go on at once
            entry.wait = Entry::Wait::Unwind;
            m_unwound.push_back(entry.id);
        } else {
            entry.wait = Entry::Wait::NextFrame;
        }
        break;
    }
    --m_depth;
    entry.running = false;
    if (m_depth == 0 && !m_unwound.empty()) RunUnwound();
}

// Each runs as an outermost step; what asks to wait for the unwind meanwhile is run after it, from this
// loop, never from inside the step that asked.
void RoutineScheduler::RunUnwound() {
    if (m_runningUnwound) return;
    m_runningUnwound = true;
    for (size_t next = 0; next < m_unwound.size(); ++next) {
        Entry* e = Find(RoutineHandle(m_unwound[next]));
        if (!e || e->stopped || e->running || e->wait != Entry::Wait::Unwind) continue;
        if (e->ownerLife && !IsAlive(e->ownerLife)) {
            End(*e);
            continue;
        }
        Advance(*e);
    }
    m_unwound.clear();
    m_runningUnwound = false;
}

void RoutineScheduler::StepFrame() {
    const int frame = Time::frameCount();
    // Routines started during this phase wait for the next frame: walk only what was there.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || e.running) continue;
        if (e.ownerLife && !IsAlive(e.ownerLife)) {
            End(e);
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
            case Entry::Wait::Unwind:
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
            End(e);
            continue;
        }
        Advance(e);
    }
    Compact();
}

void RoutineScheduler::Clear() {
    for (auto& e : m_entries) End(*e);
    Compact();
}

void RoutineScheduler::Compact() {
    if (m_depth > 0 || !m_ended) return;
    m_ended = false;
    constexpr size_t MAX_SPARE = 256;
    // The list of ended entries keeps its room between compactions; a compaction started by a release
    // below gets a list of its own.
    std::vector<std::unique_ptr<Entry>> ended = std::move(m_endedScratch);
    size_t kept = 0;
    for (std::unique_ptr<Entry>& e : m_entries) {
        if (e->stopped && !e->running)
            ended.push_back(std::move(e));
        else
            m_entries[kept++] = std::move(e);
    }
    m_entries.resize(kept);
    // The routines' locals go now, as with a fresh entry; what their release starts lands in m_entries.
    for (std::unique_ptr<Entry>& e : ended) {
        e->nested.clear();
        e->routine = Routine();
        if (e->owner && IsAlive(e->ownerLife)) --e->owner->m_routineEntries;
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
    ended.clear();
    if (m_endedScratch.capacity() < ended.capacity()) m_endedScratch = std::move(ended);
}

}  // namespace engine
