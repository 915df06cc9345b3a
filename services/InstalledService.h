#pragma once
// The one installed instance of a service, for the process: the local form, made at the first look,
// unless a test or the application installed another. Safe from any thread.
#include <memory>
#include <mutex>
#include <utility>

namespace services {

template <class T>
class InstalledService {
public:
    // `makeLocal` makes the local form when none is installed.
    template <class MakeLocal>
    std::shared_ptr<T> Get(MakeLocal&& makeLocal) {
        std::lock_guard lock(m_mutex);
        if (!m_instance) m_instance = makeLocal();
        return m_instance;
    }

    // Installs `service` (null: the local form again at the next look).
    void Set(std::shared_ptr<T> service) {
        std::shared_ptr<T> previous;
        {
            std::lock_guard lock(m_mutex);
            previous = std::exchange(m_instance, std::move(service));
        }
        // The previous service may wait for its workers as it goes: never under the lock.
        previous.reset();
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<T> m_instance;
};

}  // namespace services
