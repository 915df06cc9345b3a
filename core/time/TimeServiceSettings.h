#pragma once
// Where the network time comes from: the links of the world-clock and web-script time services and the
// query values of the web-script link, read from "time_services.json" in the data folder. The access
// key of the web-script link is a secret: no log line shows it (use Redact for any link).
#include <string>

#include "engine/text/JsonRecord.h"

namespace Zendra {

struct TimeServiceSettings {
    static constexpr const char* SETTINGS_FILE = "time_services.json";

    // Plain HTTP; the reply carries "currentFileTime".
    std::string worldClockLink = "http://worldclock.example/api/json/utc/now";
    // HTTPS, with the two query values below.
    std::string webScriptLink = "https://webscript.example/macros/echo";
    // "user_content_key": letters, digits, '-' and '_'.
    std::string webScriptAccessKey;
    // "lib": letters and digits.
    std::string webScriptLibrary = "Qh4Tz8Pn2Vb6Kr9Xm3Gd7Js5Wc1Fy0Lt8";
    // Longest wait for one service's answer, in seconds of real time; a server that takes the
    // connection and never answers must not hold the clock for good.
    double requestTimeoutSeconds = DEFAULT_REQUEST_TIMEOUT_SECONDS;

    static constexpr double DEFAULT_REQUEST_TIMEOUT_SECONDS = 10.0;
    static constexpr double MAX_REQUEST_TIMEOUT_SECONDS = 3600.0;

    std::string WorldClockUri() const { return worldClockLink; }
    // The web-script link with its query; the query values are left out when they hold anything but
    // the characters above, so a damaged setting cannot add to the query.
    std::string WebScriptUri() const;
    // requestTimeoutSeconds when it is above 0 and at most MAX_REQUEST_TIMEOUT_SECONDS, else (with a log
    // line) the default.
    double RequestTimeout() const;

    // The settings in use: read from the data folder at the first call (the defaults above when the file
    // is missing or damaged, with a log line).
    static const TimeServiceSettings& Current();
    // Replaces the settings in use (tests, another data file).
    static void SetCurrent(const TimeServiceSettings& settings);
    // Reads the settings file again.
    static void Reload();
    // The settings of a settings text; the defaults for what it does not give. False when it is damaged.
    static bool FromText(const std::string& text, TimeServiceSettings& settings);

    // `uri` with the value of its access key hidden, for log lines.
    static std::string Redact(const std::string& uri);
};

JSON_FIELDS(TimeServiceSettings, worldClockLink, webScriptLink, webScriptAccessKey, webScriptLibrary,
            requestTimeoutSeconds)

}  // namespace Zendra
