#pragma once
// An event of a stand-in service: handlers added and removed from any thread, each raise calling the
// handlers present at its start, on the raising thread (a service's worker). Below the framework's
// events, which are main-thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler for its removal; 0 is no handler.
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(m_mutex);
        const Id id = ++m_lastId;
        auto next = std::make_shared<std::vector<Entry>>(m_entries ? *m_entries : std::vector<Entry>{});
        next->push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        m_entries = std::move(next);
        return id;
    }

    void Remove(Id id) {
        std::lock_guard lock(m_mutex);
        if (!m_entries) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& entry : *m_entries)
            if (entry.id != id) next->push_back(entry);
        m_entries = std::move(next);
    }

    int size() const {
        std::lock_guard lock(m_mutex);
        return m_entries ? static_cast<int>(m_entries->size()) : 0;
    }

    void Raise(const Args&... args) const {
        std::shared_ptr<const std::vector<Entry>> entries;
        {
            std::lock_guard lock(m_mutex);
            entries = m_entries;
        }
        if (!entries) return;
        for (const Entry& entry : *entries) (*entry.handler)(args...);
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };

    mutable std::mutex m_mutex;
    std::shared_ptr<const std::vector<Entry>> m_entries;
    Id m_lastId = 0;
};

}  // namespace services
