#include "services/SerialTasks.h"

#include <utility>

namespace services {

void SerialTasks::Enqueue(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
    if (m_draining) return;
    m_draining = true;
    m_workers.Run([this] { Drain(); });
}

void SerialTasks::Drain() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                m_draining = false;
                return;
            }
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        task();
    }
}

}  // namespace services
