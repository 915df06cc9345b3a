#pragma once
// Where the content bundles come from and how many download at once: the built-in text resource
// "Zendra.BundleSettings" (data/Zendra.BundleSettings.json), with defaults when it is missing.
#include <cstdint>
#include <string>

namespace Zendra {

struct BundleSettings {
    // The bundle server; a setting of the build's data, never a value from a server.
    std::string downloadBaseUrl;
    // Bundle downloads the pre-download and the download-all run at once; below 1 counts as 1.
    int preDownloadCapacity = 0;
    bool loadFromStreamingAssets = false;
    // The most bytes one bundle download may bring (also when the description names no size).
    std::int64_t maxBundleBytes = 64ll * 1024 * 1024;
    // The most bytes a description file or the manifest bundle may bring.
    std::int64_t maxDescriptionBytes = 4ll * 1024 * 1024;
    // Seconds one download may take; 0 for no limit.
    double downloadTimeout = 0;

    static constexpr const char* RESOURCE_NAME = "Zendra.BundleSettings.json";
    // The ranges Load holds the numbers to.
    static constexpr int MAX_CAPACITY = 64;
    static constexpr std::int64_t MAX_BUNDLE_BYTES = 4ll * 1024 * 1024 * 1024;
    static constexpr std::int64_t MAX_DESCRIPTION_BYTES = 256ll * 1024 * 1024;
    static constexpr double MAX_TIMEOUT_SECONDS = 3600;

    // The settings resource; the defaults when it is missing or malformed (logged). A number outside its
    // range (capacity 0..MAX_CAPACITY, byte caps 1..their maximum, time-out 0..MAX_TIMEOUT_SECONDS) takes
    // its default, with a log line naming it.
    static BundleSettings Load();
    // At least 1, whatever the setting says.
    int capacity() const { return preDownloadCapacity < 1 ? 1 : preDownloadCapacity; }
};

}  // namespace Zendra
