/*
 * Turns the settings text into a record, falling back to the defaults when there is no text or it
 * does not parse. Parsed numbers are then checked one by one against their ranges, so a single bad
 * number leaves the other values as read.
 */
#include "shell/content/BundleSettings.h"

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingRange.h"
#include "engine/text/JsonRecord.h"

namespace Zendra {

JSON_FIELDS(BundleSettings, downloadBaseUrl, preDownloadCapacity, loadFromStreamingAssets, maxBundleBytes,
            maxDescriptionBytes, downloadTimeout)

BundleSettings BundleSettings::Load() {
    BundleSettings settings;
    const auto text = engine::Resources::LoadText(RESOURCE_NAME);
    if (!text) return settings;
    // Parsed apart from `settings`, so a text that fails halfway cannot leave partial values in
    // the defaults returned below.
    BundleSettings read;
    std::string error;
    if (!engine::JsonRecord::FromJsonOverwrite(*text, read, &error)) {
        Debug::LogErrorFormat("BundleSettings.Load() - '{0}' is malformed: {1}", RESOURCE_NAME, error);
        return settings;
    }
    const std::string file = std::string(RESOURCE_NAME) + " ";
    // 0 passes this check and stays 0 in the record; capacity() is what turns it into 1.
    read.preDownloadCapacity =
        engine::SettingInRange(read.preDownloadCapacity, 0, MAX_CAPACITY, settings.preDownloadCapacity,
                               file + "preDownloadCapacity");
    read.maxBundleBytes = engine::SettingInRange<std::int64_t>(
        read.maxBundleBytes, 1, MAX_BUNDLE_BYTES, settings.maxBundleBytes, file + "maxBundleBytes");
    read.maxDescriptionBytes =
        engine::SettingInRange<std::int64_t>(read.maxDescriptionBytes, 1, MAX_DESCRIPTION_BYTES,
                                             settings.maxDescriptionBytes, file + "maxDescriptionBytes");
    read.downloadTimeout = engine::SettingInRange(read.downloadTimeout, 0.0, MAX_TIMEOUT_SECONDS,
                                                  settings.downloadTimeout, file + "downloadTimeout");
    return read;
}

}  // namespace Zendra
