#pragma once
// The settings of the online stand-ins, read from the data folder's "online_services.json" at the first
// look: the advertising service's ids and the local provider's simulation, the share sheet's MIME type
// and log, the link opener's allowed schemes and the links, the review prompt's interval, the gallery's
// folder. A missing or malformed file is logged and every value keeps its default.
#include <string>
#include <vector>

namespace services {

struct AdvertSettings {
    std::string applicationId;
    std::string placementId;
    int consentMode = 1;
    double loadSeconds = 0.5;  // how long the local provider takes to load an advert
    double failureRate = 0.0;  // the share of local loads that fail, 0 to 1
    int countdownSeconds = 5;  // the local advert panel's countdown
};

struct ShareSettings {
    std::string mimeType = "text/plain";
    std::string logFile = "share_log.txt";  // in the player's data folder
};

struct LinkSettings {
    std::vector<std::string> allowedSchemes{"https"};
    std::string storeUrl;
    std::string developerPageUrl;
    std::string socialPageId;
    std::vector<std::string> socialAppUrls;
    std::vector<std::string> socialWebUrls;
};

struct ReviewSettings {
    int repeatInterval = 5;
};

struct GallerySettings {
    std::string folderName = "GoStop";
};

struct OnlineSettings {
    static constexpr const char* FILE_NAME = "online_services.json";

    AdvertSettings adverts;
    ShareSettings share;
    LinkSettings links;
    ReviewSettings review;
    GallerySettings gallery;

    // The settings of the data folder, read once (safe from any thread).
    static const OnlineSettings& Get();
    // Reads the file again at the next look (tests, a changed data folder).
    static void Reload();
};

}  // namespace services
