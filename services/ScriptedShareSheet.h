#pragma once
// The share sheet of tests: every share is recorded.
#include <mutex>
#include <string>
#include <vector>

#include "services/IShareSheet.h"

namespace services {

class ScriptedShareSheet : public IShareSheet {
public:
    void ShareText(const TextShare& share) override {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(share);
    }
    void ShareImage(const std::string& path) override {
        std::lock_guard lock(m_mutex);
        m_images.push_back(path);
    }
    std::vector<TextShare> texts() const {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }
    std::vector<std::string> images() const {
        std::lock_guard lock(m_mutex);
        return m_images;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<TextShare> m_texts;
    std::vector<std::string> m_images;
};

}  // namespace services
