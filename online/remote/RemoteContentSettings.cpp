/*
 * Loads the addresses and download limits at the first Get and keeps them in s_settings until
 * Reload empties it. Values from the file and from Override both pass through HoldToRanges, so
 * callers of Get see caps above zero and a finite, positive time-out.
 */
#include "online/remote/RemoteContentSettings.h"

#include <cmath>
#include <optional>

#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace Zendra {

JSON_FIELDS(RemoteContentSettings, prizeDocumentUrl, crossPromotionUrl, allowLocalSources, maxDocumentBytes,
            maxPictureBytes, timeoutSeconds)

namespace {

std::optional<RemoteContentSettings> s_settings;

// A cap of 0 or a time-out that is not a positive number would take everything or wait for ever.
void HoldToRanges(RemoteContentSettings& settings) {
    const RemoteContentSettings defaults;
    auto refuse = [](const char* name) {
        engine::Log::Write(engine::LogLevel::Error, std::string("RemoteContentSettings: '") +
                                                        RemoteContentSettings::FILE_NAME + "' has a bad " +
                                                        name + "; its default is used");
    };
    if (settings.maxDocumentBytes == 0) {
        refuse("maxDocumentBytes");
        settings.maxDocumentBytes = defaults.maxDocumentBytes;
    }
    if (settings.maxPictureBytes == 0) {
        refuse("maxPictureBytes");
        settings.maxPictureBytes = defaults.maxPictureBytes;
    }
    // Written as a negated test so that NaN is refused too, since NaN > 0 is false. Infinity
    // passes the first half and fails isfinite.
    if (!(settings.timeoutSeconds > 0 && std::isfinite(settings.timeoutSeconds))) {
        refuse("timeoutSeconds");
        settings.timeoutSeconds = defaults.timeoutSeconds;
    }
}

}  // namespace

const RemoteContentSettings& RemoteContentSettings::Get() {
    if (!s_settings) {
        // A failed load stores the defaults as well, so the file is not tried again before Reload.
        s_settings = engine::LoadJsonResource<RemoteContentSettings>(FILE_NAME, "RemoteContentSettings")
                         .value_or(RemoteContentSettings{});
        HoldToRanges(*s_settings);
    }
    return *s_settings;
}

void RemoteContentSettings::Override(const RemoteContentSettings& settings) {
    s_settings = settings;
    HoldToRanges(*s_settings);
}

void RemoteContentSettings::Reload() {
    // This ends the life of the object Get returned, so no reference from Get may be kept across
    // this call.
    s_settings.reset();
}

}  // namespace Zendra
