#pragma once
// Runs the routines started on components: the first step at once, then as their yields allow.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;

// The scheduler's handle of a started routine; empty when the start was refused or the routine ended
// in its first step.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(int id) : m_id(id) {}
    int id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    std::string ToString() const { return m_id ? "Coroutine#" + std::to_string(m_id) : "null"; }

private:
    int m_id = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int count() const;
    // Ends every routine at once (the engine's shutdown).
    void Clear();

    // Called by the frame loop: the routine phase after updates, and the end-of-frame phase.
    void StepFrame();
    void StepEndOfFrame();

private:
    struct Entry;
    void Advance(Entry& entry);
    // Runs the routines that wait for the outermost step to unwind, in the order they asked.
    void RunUnwound();
    void End(Entry& entry);
    // The running or ended entry of `handle`, or null once it has been let go.
    Entry* Find(RoutineHandle handle) const;
    void Compact();

    // In the order of their starts, so also in the order of their ids.
    std::vector<std::unique_ptr<Entry>> m_entries;
    // Ended entries kept for the next starts (their routines already released), so that a routine that
    // starts and ends within the frame costs no entry of its own.
    std::vector<std::unique_ptr<Entry>> m_spare;
    std::vector<std::unique_ptr<Entry>> m_endedScratch;
    // Ids of the routines waiting for the running step to unwind.
    std::vector<int> m_unwound;
    int m_nextId = 1;
    int m_depth = 0;
    bool m_runningUnwound = false;
    int m_running = 0;     // entries not ended
    bool m_ended = false;  // some entry ended since the last compaction
};

}  // namespace engine
