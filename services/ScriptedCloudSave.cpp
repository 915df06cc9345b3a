#include "services/ScriptedCloudSave.h"

#include <utility>

namespace services {

ScriptedCloudSave::ScriptedCloudSave(std::shared_ptr<CloudDataSet> dataSet)
    : m_dataSet(dataSet ? std::move(dataSet) : std::make_shared<CloudDataSet>()) {}

void ScriptedCloudSave::SetCloud(CloudEntries entries) {
    std::lock_guard lock(m_mutex);
    m_cloud = std::move(entries);
}

CloudEntries ScriptedCloudSave::cloud() const {
    std::lock_guard lock(m_mutex);
    return m_cloud;
}

void ScriptedCloudSave::SetSaveResult(CloudResult result) {
    std::lock_guard lock(m_mutex);
    m_saveResult = std::move(result);
}

void ScriptedCloudSave::SetLoadResult(CloudResult result) {
    std::lock_guard lock(m_mutex);
    m_loadResult = std::move(result);
}

int ScriptedCloudSave::saveCount() const {
    std::lock_guard lock(m_mutex);
    return m_saveCount;
}

int ScriptedCloudSave::loadCount() const {
    std::lock_guard lock(m_mutex);
    return m_loadCount;
}

int ScriptedCloudSave::pendingAnswers() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}

void ScriptedCloudSave::SaveAsync(CloudCallback done) {
    Request request{true, m_dataSet->Snapshot(), std::move(done)};
    std::lock_guard lock(m_mutex);
    ++m_saveCount;
    m_pending.push_back(std::move(request));
}

void ScriptedCloudSave::LoadAsync(CloudCallback done) {
    std::lock_guard lock(m_mutex);
    ++m_loadCount;
    m_pending.push_back(Request{false, {}, std::move(done)});
}

int ScriptedCloudSave::DeliverAnswers() {
    std::vector<Request> pending;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_pending);
    }
    for (Request& request : pending) {
        CloudResult result;
        CloudEntries cloud;
        {
            std::lock_guard lock(m_mutex);
            result = request.save ? m_saveResult : m_loadResult;
            if (result.success && request.save) CloudDataSet::MergeUpload(m_cloud, request.device);
            cloud = m_cloud;
            if (result.success && !request.save && cloud.empty())
                result = {false, "the cloud holds no backup"};
        }
        if (result.success && !request.save) m_dataSet->MergeCloud(cloud);
        if (request.done) request.done(result);
    }
    return static_cast<int>(pending.size());
}

}  // namespace services
