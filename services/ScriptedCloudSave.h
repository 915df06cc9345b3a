#pragma once
// The cloud-save double for tests: the cloud is a set of entries the test reads and sets, and how saves
// and loads end is scripted. Requests wait until the test delivers their answers, in the order they
// were made, on the thread that delivers them.
#include <memory>
#include <mutex>
#include <vector>

#include "services/ICloudSave.h"

namespace services {

class ScriptedCloudSave : public ICloudSave {
public:
    explicit ScriptedCloudSave(std::shared_ptr<CloudDataSet> dataSet = std::make_shared<CloudDataSet>());

    // The cloud's entries.
    void SetCloud(CloudEntries entries);
    CloudEntries cloud() const;

    // How the next saves and loads end (success at first).
    void SetSaveResult(CloudResult result);
    void SetLoadResult(CloudResult result);

    int saveCount() const;
    int loadCount() const;
    int pendingAnswers() const;

    // Answers every waiting request by the script: a successful save merges the data set as it was
    // when the save was asked into the cloud, a successful load merges the cloud into the data set, both
    // as the local cloud does; a load from an empty cloud fails (no backup), as there. Gives how many
    // were answered (answers asked for meanwhile wait).
    int DeliverAnswers();

    const std::shared_ptr<CloudDataSet>& dataSet() const override { return m_dataSet; }
    void SaveAsync(CloudCallback done) override;
    void LoadAsync(CloudCallback done) override;

private:
    struct Request {
        bool save = false;
        CloudEntries device;
        CloudCallback done;
    };

    std::shared_ptr<CloudDataSet> m_dataSet;
    mutable std::mutex m_mutex;
    CloudEntries m_cloud;
    CloudResult m_saveResult{true, {}};
    CloudResult m_loadResult{true, {}};
    std::vector<Request> m_pending;
    int m_saveCount = 0;
    int m_loadCount = 0;
};

}  // namespace services
