#include "services/WorkerThreads.h"

#include <condition_variable>
#include <utility>

namespace services {

namespace {

// The tasks running in the whole process. Never destroyed, as tasks may still end while the program's
// statics are destroyed.
struct RunningTasks {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningTasks& Running() {
    static RunningTasks* s_running = new RunningTasks;
    return *s_running;
}

void CountTask(int change) {
    RunningTasks& running = Running();
    {
        std::lock_guard lock(running.mutex);
        running.count += change;
    }
    if (change < 0) running.ended.notify_all();
}

thread_local bool t_inTask = false;

}  // namespace

void WorkerThreads::Run(std::function<void()> task) {
    std::vector<Worker> finished;
    std::lock_guard lock(m_mutex);
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            finished.push_back(std::move(*it));
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    for (Worker& worker : finished) worker.thread.join();

    auto done = std::make_shared<std::atomic<bool>>(false);
    CountTask(1);
    std::thread thread;
    try {
        thread = std::thread([task = std::move(task), done]() mutable {
            t_inTask = true;
            task();
            // What the task holds (a service, a promise) goes before its end is counted.
            task = nullptr;
            CountTask(-1);
            done->store(true, std::memory_order_release);
        });
    } catch (...) {
        CountTask(-1);
        throw;
    }
    m_workers.push_back({std::move(thread), std::move(done)});
}

void WorkerThreads::WaitForEveryTask() {
    RunningTasks& running = Running();
    const int own = t_inTask ? 1 : 0;
    std::unique_lock lock(running.mutex);
    running.ended.wait(lock, [&] { return running.count <= own; });
}

void WorkerThreads::JoinAll() {
    const std::thread::id self = std::this_thread::get_id();
    // A task may start further tasks while it is waited for: go on until none is left.
    for (;;) {
        std::vector<Worker> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        if (workers.empty()) return;
        for (Worker& worker : workers) {
            if (worker.thread.get_id() == self)
                worker.thread.detach();
            else
                worker.thread.join();
        }
    }
}

}  // namespace services
