#include "services/WorkerThreads.h"

#include <utility>

namespace services {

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
    std::thread thread([task = std::move(task), done] {
        task();
        done->store(true, std::memory_order_release);
    });
    m_workers.push_back({std::move(thread), std::move(done)});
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
