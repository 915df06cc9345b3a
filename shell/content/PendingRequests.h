#pragma once
// The static pending list of one request kind: the requests that could not finish at once, advanced
// once per frame by their manager until they are done.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Zendra {

template <class R>
class PendingRequests {
public:
    void Add(std::shared_ptr<R> request) {
        if (request) m_requests.push_back(std::move(request));
    }

    // Advances every pending request once, in order, and drops those now done. A request appended
    // during the pass is reached in the same pass.
    template <class Advance>
    void UpdateRequests(Advance&& advance) {
        std::size_t i = 0;
        while (i < m_requests.size()) {
            // A copy: advancing may append to the list (moving its storage) or clear it.
            std::shared_ptr<R> request = m_requests[i];
            advance(*request);
            if (i >= m_requests.size() || m_requests[i] != request) continue;
            if (request->isDone())
                m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }

    // Drops every pending request; they are never advanced again.
    void ClearRequests() { m_requests.clear(); }

    std::size_t count() const { return m_requests.size(); }
    const std::vector<std::shared_ptr<R>>& requests() const { return m_requests; }

private:
    std::vector<std::shared_ptr<R>> m_requests;
};

}  // namespace Zendra
