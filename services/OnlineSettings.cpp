#include "services/OnlineSettings.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace services {

JSON_FIELDS(AdvertSettings, applicationId, placementId, consentMode, loadSeconds, failureRate,
            countdownSeconds)
JSON_FIELDS(ShareSettings, mimeType, logFile)
JSON_FIELDS(LinkSettings, allowedSchemes, storeUrl, developerPageUrl, socialPageId, socialAppUrls,
            socialWebUrls)
JSON_FIELDS(ReviewSettings, repeatInterval)
JSON_FIELDS(GallerySettings, folderName)
JSON_FIELDS(OnlineSettings, adverts, share, links, review, gallery)

namespace {

std::mutex s_mutex;
std::shared_ptr<const OnlineSettings> s_settings;
std::vector<std::shared_ptr<const OnlineSettings>> s_kept;

// Values outside their range take their default, with a line naming them.
void HoldToRanges(OnlineSettings& settings) {
    const OnlineSettings defaults;
    auto refuse = [](const char* name) {
        engine::Log::Write(engine::LogLevel::Error, std::string("OnlineSettings: '") +
                                                        OnlineSettings::FILE_NAME + "' has a bad " + name +
                                                        "; its default is used");
    };
    AdvertSettings& ads = settings.adverts;
    if (!(ads.loadSeconds >= 0 && ads.loadSeconds <= 60)) {
        refuse("adverts.loadSeconds");
        ads.loadSeconds = defaults.adverts.loadSeconds;
    }
    if (!(ads.failureRate >= 0 && ads.failureRate <= 1)) {
        refuse("adverts.failureRate");
        ads.failureRate = defaults.adverts.failureRate;
    }
    if (ads.countdownSeconds < 0 || ads.countdownSeconds > 60) {
        refuse("adverts.countdownSeconds");
        ads.countdownSeconds = defaults.adverts.countdownSeconds;
    }
    if (ads.consentMode < 0 || ads.consentMode > 5) {
        refuse("adverts.consentMode");
        ads.consentMode = defaults.adverts.consentMode;
    }
    if (settings.share.mimeType.empty()) {
        refuse("share.mimeType");
        settings.share.mimeType = defaults.share.mimeType;
    }
    for (std::string& scheme : settings.links.allowedSchemes)
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

}  // namespace

const OnlineSettings& OnlineSettings::Get() {
    std::lock_guard lock(s_mutex);
    if (!s_settings) {
        auto read = std::make_shared<OnlineSettings>(
            engine::LoadJsonResource<OnlineSettings>(FILE_NAME, "OnlineSettings").value_or(OnlineSettings{}));
        HoldToRanges(*read);
        s_settings = std::move(read);
        // Kept for the process: a Reload makes a new record and leaves the earlier ones to their readers.
        s_kept.push_back(s_settings);
    }
    return *s_settings;
}

void OnlineSettings::Reload() {
    std::lock_guard lock(s_mutex);
    s_settings.reset();
}

}  // namespace services
