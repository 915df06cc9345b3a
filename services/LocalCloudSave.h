#pragma once
// The game service's cloud save on this machine: the "cloud" is a folder (apart from the device's
// local copies), written and read by CloudFolder. The device's data set is kept too, as the service keeps
// it between runs, so that values committed but never uploaded still take part in the next merge: read
// when the service is made, and kept either in a device folder of its own (written at each save and after
// each load) or as one value of the plain preference store (encoded at the store's first save after a
// change of the data set, so that it reaches the device in the same write as the progress). A load from a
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

    // The preference store's key of the device's data set kept in the store.
    static constexpr const char* PREFS_KEY = "cloud_device";

    // An empty `deviceFolder` keeps the device's data set in memory only.
    LocalCloudSave(std::filesystem::path cloudFolder, std::filesystem::path deviceFolder,
                   std::shared_ptr<CloudDataSet> dataSet = std::make_shared<CloudDataSet>());
    // The device's data set kept in the preference store under PREFS_KEY; while the store holds none yet,
    // that of `earlierDeviceFolder` (where it was kept before) is taken. A damaged copy is logged and the
    // device starts afresh.
    static std::shared_ptr<LocalCloudSave> InPreferences(std::filesystem::path cloudFolder,
                                                         const std::filesystem::path& earlierDeviceFolder,
                                                         std::shared_ptr<CloudDataSet> dataSet = nullptr);
    // Waits for the requests under way.
    ~LocalCloudSave() override;

    const std::filesystem::path& cloudFolder() const { return m_folder.folder(); }

    const std::shared_ptr<CloudDataSet>& dataSet() const override { return m_dataSet; }
    void SaveAsync(CloudCallback done) override;
    void LoadAsync(CloudCallback done) override;

private:
    static void Answer(const CloudCallback& done, const CloudResult& result);
    void KeepDevice(const CloudEntries& device);
    // From now on every change of the data set goes into the store at its next save.
    void KeepInPreferences();

    CloudFolder m_folder;
    std::optional<CloudFolder> m_deviceFolder;
    bool m_bInPreferences = false;
    std::shared_ptr<CloudDataSet> m_dataSet;
    // Last, so that it is gone (its threads joined) before the members its tasks use.
    SerialTasks m_tasks;
};

}  // namespace services
