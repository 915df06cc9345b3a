#pragma once
// The application-wide table manager: runs the named table loaders a concrete manager registered, in
// registration order, and reports whether all of them succeeded.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/events/EventEx.h"
#include "core/log/DebugEmpty.h"

namespace Zendra {

template <class T>
class DataManager : public AppSingleton<T> {
public:
    enum class STATUS : std::uint8_t { NONE = 0, LOADING = 1, FINISHED = 2, ERROR = 3 };

    bool loadTablesOnStart = false;

    static STATUS currentStatus() { return m_currentStatus; }
    static void setCurrentStatus(STATUS status) { m_currentStatus = status; }
    static const std::string& loadingTableName() { return s_loadingTableName; }
    static void setLoadingTableName(std::string name) { s_loadingTableName = std::move(name); }
    int curLoadCount() const { return m_curLoadCount; }
    void setCurLoadCount(int count) { m_curLoadCount = count; }
    int maxLoadCount() const { return static_cast<int>(m_dicTableRegister.size()); }

    // Runs every registered loader in order; the first that fails (answers false or throws) stops the
    // run with ERROR, otherwise the post-processing runs and the status is FINISHED.
    void LoadTables() {
        m_curLoadCount = 0;
        for (std::size_t i = 0; i < m_dicTableRegister.size(); ++i) {
            // A copy: a loader may register further tables.
            auto [name, loader] = m_dicTableRegister[i];
            if (!loader.isEmpty()) {
                s_loadingTableName = name;
                if (!RunLoader(name, loader)) {
                    m_currentStatus = STATUS::ERROR;
                    return;
                }
            }
            ++m_curLoadCount;
        }
        PostProcessOnLoadTables();
        m_currentStatus = STATUS::FINISHED;
    }

protected:
    // Registers `loader` under `name`; a name already registered keeps its place and takes the new loader.
    void RegisterTable(const std::string& name, EventEx::Check<bool> loader) {
        for (auto& entry : m_dicTableRegister)
            if (entry.first == name) {
                entry.second = std::move(loader);
                return;
            }
        m_dicTableRegister.emplace_back(name, std::move(loader));
    }

    void OnAwake() override { InitOnApp(); }
    virtual void InitOnApp() = 0;
    virtual void PostProcessOnLoadTables() = 0;

    std::vector<std::pair<std::string, EventEx::Check<bool>>> m_dicTableRegister;

private:
    static bool RunLoader(const std::string& name, const EventEx::Check<bool>& loader) {
        try {
            return loader();
        } catch (const std::exception& e) {
            Debug::LogErrorFormat("DataManager.LoadTables() - loading '{0}' is failed. {1}", name, e.what());
            return false;
        }
    }

    static inline STATUS m_currentStatus = STATUS::NONE;
    static inline std::string s_loadingTableName;
    int m_curLoadCount = 0;
};

}  // namespace Zendra
