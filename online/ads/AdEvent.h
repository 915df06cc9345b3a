#pragma once
// An event of the advert manager: an EventEx holder whose handler list is read and changed under one
// lock shared by all of them, because the advertising service's threads take the list of the moment a
// callback arrives while the main thread adds and removes handlers. The handlers run outside the lock.
#include <mutex>

#include "core/events/EventEx.h"

namespace Zendra::Ads {

class AdEvent {
public:
    using List = EventEx::On<>;

    bool Add(const List& handler) {
        std::lock_guard lock(Lock());
        return m_event.Add(handler);
    }
    void Delete(const List& handler) {
        std::lock_guard lock(Lock());
        m_event.Delete(handler);
    }
    void DeleteAll() {
        std::lock_guard lock(Lock());
        m_event.DeleteAll();
    }
    bool isEmpty() const {
        std::lock_guard lock(Lock());
        return m_event.isEmpty();
    }
    // The handler list of this moment.
    List Get() const {
        std::lock_guard lock(Lock());
        return m_event.Get();
    }
    // Runs the handlers of this moment on the calling thread; false when there are none.
    bool Call() const {
        const List handlers = Get();
        if (handlers.isEmpty()) return false;
        handlers();
        return true;
    }

    // The one lock of every advert event.
    static std::mutex& Lock() {
        static std::mutex s_lock;
        return s_lock;
    }

private:
    EventEx::Type<> m_event;
};

}  // namespace Zendra::Ads
