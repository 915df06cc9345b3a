#include "services/RewardedAdBase.h"

#include <utility>

namespace services {

void RewardedAdBase::SetHandlers(RewardedAdHandlers handlers) {
    RewardedAdHandlers previous;
    {
        std::lock_guard lock(m_mutex);
        if (m_destroyed) return;
        previous = std::exchange(m_handlers, std::move(handlers));
    }
    // The old handlers' captures go outside the lock.
}

bool RewardedAdBase::IsLoaded() const {
    std::lock_guard lock(m_mutex);
    return m_loaded && !m_destroyed;
}

void RewardedAdBase::Destroy() {
    RewardedAdHandlers dropped;
    {
        std::lock_guard lock(m_mutex);
        m_destroyed = true;
        m_loaded = false;
        dropped = std::move(m_handlers);
        m_handlers = {};
    }
}

bool RewardedAdBase::isDestroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

bool RewardedAdBase::TakeLoaded() {
    std::lock_guard lock(m_mutex);
    if (!m_loaded || m_destroyed) return false;
    m_loaded = false;
    return true;
}

void RewardedAdBase::Fire(Report report, const std::string& message) {
    // Held until the handler returns: a handler that destroys this advert and drops the last other
    // reference to it does not free the object it runs in.
    std::shared_ptr<RewardedAdBase> self = shared_from_this();
    std::function<void()> plain;
    std::function<void(const std::string&)> withMessage;
    {
        std::lock_guard lock(m_mutex);
        if (m_destroyed) return;
        switch (report) {
            case Report::Loaded:
                m_loaded = true;
                plain = m_handlers.onLoaded;
                break;
            case Report::FailedToLoad:
                m_loaded = false;
                withMessage = m_handlers.onFailedToLoad;
                break;
            case Report::Opening:
                plain = m_handlers.onOpening;
                break;
            case Report::FailedToShow:
                withMessage = m_handlers.onFailedToShow;
                break;
            case Report::EarnedReward:
                plain = m_handlers.onUserEarnedReward;
                break;
            case Report::Closed:
                plain = m_handlers.onClosed;
                break;
        }
    }
    if (plain) plain();
    if (withMessage) withMessage(message);
}

}  // namespace services
