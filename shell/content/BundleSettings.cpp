#include "shell/content/BundleSettings.h"

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"

namespace Zendra {

JSON_FIELDS(BundleSettings, downloadBaseUrl, preDownloadCapacity, loadFromStreamingAssets, maxBundleBytes,
            maxDescriptionBytes, downloadTimeout)

BundleSettings BundleSettings::Load() {
    BundleSettings settings;
    const auto text = engine::Resources::LoadText(RESOURCE_NAME);
    if (!text) return settings;
    BundleSettings read;
    std::string error;
    if (!engine::JsonRecord::FromJsonOverwrite(*text, read, &error)) {
        Debug::LogErrorFormat("BundleSettings.Load() - '{0}' is malformed: {1}", RESOURCE_NAME, error);
        return settings;
    }
    if (read.maxBundleBytes < 1) read.maxBundleBytes = settings.maxBundleBytes;
    if (read.maxDescriptionBytes < 1) read.maxDescriptionBytes = settings.maxDescriptionBytes;
    return read;
}

}  // namespace Zendra
