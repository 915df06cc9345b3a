#pragma once
// Tasks run one at a time, in the order they were given, on a worker thread of their own owner's; the
// owner's destruction waits for the tasks under way. A local service's requests, answered in order.
#include <deque>
#include <functional>
#include <mutex>

#include "services/WorkerThreads.h"

namespace services {

class SerialTasks {
public:
    SerialTasks() = default;
    ~SerialTasks() { m_workers.JoinAll(); }
    SerialTasks(const SerialTasks&) = delete;
    SerialTasks& operator=(const SerialTasks&) = delete;

    void Enqueue(std::function<void()> task);
    // Waits for the tasks under way (those they give meanwhile included).
    void JoinAll() { m_workers.JoinAll(); }

private:
    void Drain();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_draining = false;
    // Last, so that its threads are joined before the queue they read goes.
    WorkerThreads m_workers;
};

}  // namespace services
