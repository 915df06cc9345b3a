#pragma once
// The link opener of tests: the links let through by the allow-list are recorded, never opened.
#include <mutex>
#include <string>
#include <vector>

#include "services/ILinkOpener.h"

namespace services {

class ScriptedLinkOpener : public ILinkOpener {
public:
    std::vector<std::string> opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

protected:
    bool Launch(const std::string& url) override {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(url);
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

}  // namespace services
