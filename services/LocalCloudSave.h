#pragma once
// The game service's cloud save on this machine: the "cloud" is a folder (apart from the device's
// local copies), written and read by CloudFolder. The device's data set is kept too, in a device folder,
// as the service keeps it between runs: read when the service is made, written at each save and after
// each load, so that values committed but never uploaded still take part in the next merge. A load from a
// cloud that holds no entry (no file, no folder, nothing readable in it) fails: there is no backup. Requests
// run in the order they were made, one at a time, on a worker thread; their answers run there too.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/CloudFolder.h"
#include "services/ICloudSave.h"
#include "services/SerialTasks.h"

namespace services {

class LocalCloudSave : public ICloudSave {
public:
    // The cloud folder of this machine: $GOSTOP_CLOUD_DIR when set, else "cloud" in the player's data
    // folder.
    static std::filesystem::path DefaultFolder();
    // Where the device keeps its data set: "cloud_device" in the player's data folder.
    static std::filesystem::path DefaultDeviceFolder();

    // An empty `deviceFolder` keeps the device's data set in memory only.
    LocalCloudSave(std::filesystem::path cloudFolder, std::filesystem::path deviceFolder,
                   std::shared_ptr<CloudDataSet> dataSet = std::make_shared<CloudDataSet>());
    // Waits for the requests under way.
    ~LocalCloudSave() override;

    const std::filesystem::path& cloudFolder() const { return m_folder.folder(); }

    const std::shared_ptr<CloudDataSet>& dataSet() const override { return m_dataSet; }
    void SaveAsync(CloudCallback done) override;
    void LoadAsync(CloudCallback done) override;

private:
    static void Answer(const CloudCallback& done, const CloudResult& result);
    void KeepDevice(const CloudEntries& device);

    CloudFolder m_folder;
    std::optional<CloudFolder> m_deviceFolder;
    std::shared_ptr<CloudDataSet> m_dataSet;
    // Last, so that it is gone (its threads joined) before the members its tasks use.
    SerialTasks m_tasks;
};

}  // namespace services
