// The remote-configuration settings (remote_config.json): the numbers the loader gives are in range, and
// two fetches of a local document with them (the second throttled or not) end.
#include <cmath>

#include "services/LocalRemoteConfig.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using services::LocalRemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
    static const bool shipped = (folder.CopyShipped("remote_config_document.json"), true);
    (void)shipped;
    folder.Write(LocalRemoteConfig::SETTINGS_FILE, fuzz::Text(data, size));
    LocalRemoteConfig::Settings settings = LocalRemoteConfig::LoadSettings();
    fuzz::Check(
        std::isfinite(settings.minimumFetchIntervalSeconds) && settings.minimumFetchIntervalSeconds >= 0,
        "the fetch interval is a number of seconds");
    fuzz::Check(std::isfinite(settings.timeoutSeconds) && settings.timeoutSeconds > 0,
                "the time-out is a number of seconds");
    // Never a network address: the fetches read the shipped document through the file form that waits.
    settings.documentAddress = "file://" + (folder.path() / "remote_config_document.json").string();
    LocalRemoteConfig config(settings);
    config.FetchAndActivateAsync().wait();
    config.FetchAndActivateAsync().wait();
    return 0;
}
