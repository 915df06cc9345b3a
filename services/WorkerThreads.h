#pragma once
// The worker threads of a local service: each task runs on a thread of its own, finished threads are
// joined as new tasks come, and the owner's destruction waits for the rest, so that no thread outlives
// the service it works for.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads() { JoinAll(); }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `task` on a new thread.
    void Run(std::function<void()> task);
    // Waits for every thread started so far. A thread that is itself one of these (a task whose work
    // ends with the owner's destruction) is let go instead of waited for.
    void JoinAll();

    // Waits until no task of any WorkerThreads of the process is running any more (the calling task
    // itself aside): the services' part of the process's shutdown.
    static void WaitForEveryTask();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex m_mutex;
    std::vector<Worker> m_workers;
};

}  // namespace services
