#include "services/LocalCloudSave.h"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/PlayerPrefs.h"

namespace services {

std::filesystem::path LocalCloudSave::DefaultFolder() {
    if (const char* folder = std::getenv("GOSTOP_CLOUD_DIR"); folder && *folder) return folder;
    return std::filesystem::path(engine::Application::persistentDataPath()) / "cloud";
}

std::filesystem::path LocalCloudSave::DefaultDeviceFolder() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / "cloud_device";
}

LocalCloudSave::LocalCloudSave(std::filesystem::path cloudFolder, std::filesystem::path deviceFolder,
                               std::shared_ptr<CloudDataSet> dataSet)
    : m_folder(std::move(cloudFolder)),
      m_dataSet(dataSet ? std::move(dataSet) : std::make_shared<CloudDataSet>()) {
    if (deviceFolder.empty()) return;
    m_deviceFolder.emplace(std::move(deviceFolder));
    CloudEntries kept;
    std::string error;
    // A damaged copy has been set aside by the read, with its log line: the device starts afresh.
    if (m_deviceFolder->Read(kept, error)) m_dataSet->Restore(kept);
}

std::shared_ptr<LocalCloudSave> LocalCloudSave::InPreferences(
    std::filesystem::path cloudFolder, const std::filesystem::path& earlierDeviceFolder,
    std::shared_ptr<CloudDataSet> dataSet) {
    auto service =
        std::make_shared<LocalCloudSave>(std::move(cloudFolder), std::filesystem::path(), std::move(dataSet));
    CloudEntries kept;
    if (engine::PlayerPrefs::HasKey(PREFS_KEY)) {
        int damagedLines = 0;
        if (!CloudFolder::Decode(engine::PlayerPrefs::GetString(PREFS_KEY), kept, damagedLines))
            engine::Log::Write(engine::LogLevel::Error,
                               std::string("LocalCloudSave: the preference store's value '") + PREFS_KEY +
                                   "' is damaged; the device starts afresh");
        else if (damagedLines > 0)
            engine::Log::Write(engine::LogLevel::Error,
                               "LocalCloudSave: " + std::to_string(damagedLines) +
                                   " damaged entries of the preference store's value '" + PREFS_KEY +
                                   "' left out");
        service->m_dataSet->Restore(kept);
        service->KeepInPreferences();
    } else {
        std::string error;
        // A damaged copy has been set aside by the read, with its log line: the device starts afresh.
        if (!earlierDeviceFolder.empty() && CloudFolder(earlierDeviceFolder).Read(kept, error))
            service->m_dataSet->Restore(kept);
        service->KeepInPreferences();
        // Into the store at its next save, so that the earlier folder is read no more.
        if (!kept.empty())
            engine::PlayerPrefs::SetStringSource(PREFS_KEY, [dataSet = service->m_dataSet] {
                return CloudFolder::Encode(dataSet->Snapshot());
            });
    }
    return service;
}

void LocalCloudSave::KeepInPreferences() {
    m_bInPreferences = true;
    // The data set does not hold its observer alive; the store's source holds the data set until it
    // has been encoded.
    m_dataSet->SetOnChanged([weak = std::weak_ptr<CloudDataSet>(m_dataSet)] {
        if (std::shared_ptr<CloudDataSet> dataSet = weak.lock())
            engine::PlayerPrefs::SetStringSource(PREFS_KEY, [dataSet = std::move(dataSet)] {
                return CloudFolder::Encode(dataSet->Snapshot());
            });
    });
}

void LocalCloudSave::KeepDevice(const CloudEntries& device) {
    if (!m_deviceFolder) return;
    std::string error;
    if (!m_deviceFolder->Write(device, error))
        engine::Log::Write(engine::LogLevel::Error,
                           "LocalCloudSave: the device's data set was not kept: " + error);
    m_dataSet->SetKeepError(error);
}

LocalCloudSave::~LocalCloudSave() {
    m_tasks.JoinAll();
    if (m_bInPreferences) m_dataSet->SetOnChanged({});
}

void LocalCloudSave::SaveAsync(CloudCallback done) {
    // What is saved is the data set at the call, as the game committed it just before.
    m_tasks.Enqueue([this, device = m_dataSet->Snapshot(), done = std::move(done)] {
        KeepDevice(device);
        CloudResult result;
        {
            std::lock_guard lock(CloudFolder::FolderLock());
            CloudEntries cloud;
            std::string readError;
            std::error_code ec;
            // A damaged cloud file has been set aside by the read and the upload starts a fresh one; a
            // file that is there but cannot be read must not be replaced by the device's keys alone.
            if (!m_folder.Read(cloud, readError) && std::filesystem::exists(m_folder.filePath(), ec)) {
                result.error = readError;
            } else {
                CloudDataSet::MergeUpload(cloud, device);
                result.success = m_folder.Write(cloud, result.error);
            }
        }
        Answer(done, result);
    });
}

void LocalCloudSave::LoadAsync(CloudCallback done) {
    m_tasks.Enqueue([this, done = std::move(done)] {
        CloudResult result;
        CloudEntries cloud;
        {
            std::lock_guard lock(CloudFolder::FolderLock());
            result.success = m_folder.Read(cloud, result.error);
        }
        // Nothing to restore is no restore: the device's values must not take cloud sides they were
        // never given.
        if (result.success && cloud.empty()) {
            result.success = false;
            result.error = "there is no backup in the cloud folder '" + m_folder.folder().string() + "'";
        }
        if (result.success) {
            m_dataSet->MergeCloud(cloud);
            KeepDevice(m_dataSet->Snapshot());
        }
        Answer(done, result);
    });
}

void LocalCloudSave::Answer(const CloudCallback& done, const CloudResult& result) {
    if (!done) return;
    // An answer that throws would end the process on this thread.
    try {
        done(result);
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogLevel::Exception,
                           std::string("LocalCloudSave: an answer failed: ") + e.what());
    } catch (...) {
        engine::Log::Write(engine::LogLevel::Exception, "LocalCloudSave: an answer failed");
    }
}

}  // namespace services
