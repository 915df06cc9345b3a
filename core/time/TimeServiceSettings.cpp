/*
 * Supplies the time service links, their query values and the request time-out from one shared
 * settings object, read from the data file on first use and then kept until replaced. Loading
 * accepts whatever values the file gives; they are checked when a link or time-out is asked for,
 * so settings passed to SetCurrent get the same checks.
 */
#include "core/time/TimeServiceSettings.h"

#include <memory>

#include "core/log/DebugEmpty.h"
#include "engine/io/Resources.h"

namespace Zendra {

namespace {

constexpr const char* ACCESS_KEY_QUERY = "user_content_key=";

bool IsQueryValue(const std::string& value, bool allowMarks) {
    // Plain ASCII ranges keep the result independent of the locale and reject each byte of a
    // non-ASCII character. An empty value passes.
    for (unsigned char c : value) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        (allowMarks && (c == '-' || c == '_'));
        if (!ok) return false;
    }
    return true;
}

std::unique_ptr<TimeServiceSettings>& Slot() {
    // Created on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::unique_ptr<TimeServiceSettings> s_current;
    return s_current;
}

TimeServiceSettings ReadFile() {
    TimeServiceSettings settings;
    const auto text = engine::Resources::LoadText(TimeServiceSettings::SETTINGS_FILE);
    if (!text) {
        Debug::LogWarningFormat("TimeServiceSettings - '{0}' is missing, the default time services are used",
                                TimeServiceSettings::SETTINGS_FILE);
        return settings;
    }
    // FromText leaves its target alone on failure, so the defaults set above are what is returned.
    if (!TimeServiceSettings::FromText(*text, settings))
        Debug::LogErrorFormat("TimeServiceSettings - '{0}' is damaged, the default time services are used",
                              TimeServiceSettings::SETTINGS_FILE);
    return settings;
}

}  // namespace

std::string TimeServiceSettings::WebScriptUri() const {
    std::string key = webScriptAccessKey;
    std::string library = webScriptLibrary;
    if (!IsQueryValue(key, true)) {
        Debug::LogError("TimeServiceSettings - the web-script access key holds characters a key cannot have");
        key.clear();
    }
    if (!IsQueryValue(library, false)) {
        Debug::LogError("TimeServiceSettings - the web-script library id holds characters an id cannot have");
        library.clear();
    }
    // The permitted characters need no percent-encoding, so the values are joined as they are. A
    // rejected value leaves its parameter name in place with nothing after it.
    return webScriptLink + "?" + ACCESS_KEY_QUERY + key + "&lib=" + library;
}

double TimeServiceSettings::RequestTimeout() const {
    // Zero, negative values and NaN fail this test and get the default; exactly 3600 is accepted.
    if (requestTimeoutSeconds > 0 && requestTimeoutSeconds <= MAX_REQUEST_TIMEOUT_SECONDS)
        return requestTimeoutSeconds;
    Debug::LogErrorFormat(
        "TimeServiceSettings - the request time-out {0} is outside (0, {1}] s, {2} s are used",
        requestTimeoutSeconds, MAX_REQUEST_TIMEOUT_SECONDS, DEFAULT_REQUEST_TIMEOUT_SECONDS);
    return DEFAULT_REQUEST_TIMEOUT_SECONDS;
}

const TimeServiceSettings& TimeServiceSettings::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TimeServiceSettings>(ReadFile());
    // The reference is valid only until SetCurrent or Reload replaces the object, so copy what
    // must last longer, above all across a routine's yield.
    return *slot;
}

void TimeServiceSettings::SetCurrent(const TimeServiceSettings& settings) {
    Slot() = std::make_unique<TimeServiceSettings>(settings);
}

void TimeServiceSettings::Reload() { Slot() = std::make_unique<TimeServiceSettings>(ReadFile()); }

bool TimeServiceSettings::FromText(const std::string& text, TimeServiceSettings& settings) {
    // Reading into a fresh object keeps a half-read text from mixing with the caller's settings.
    TimeServiceSettings read;
    if (!engine::JsonRecord::FromJsonOverwrite(text, read)) return false;
    settings = read;
    return true;
}

std::string TimeServiceSettings::Redact(const std::string& uri) {
    std::string shown = uri;
    std::size_t at = shown.find(ACCESS_KEY_QUERY);
    while (at != std::string::npos) {
        const std::size_t begin = at + std::char_traits<char>::length(ACCESS_KEY_QUERY);
        std::size_t end = shown.find_first_of("&#", begin);
        if (end == std::string::npos) end = shown.size();
        shown.replace(begin, end - begin, "***");
        // Continues behind the three asterisks, so further keys are hidden too:
        // "user_content_key=ab12&lib=x" becomes "user_content_key=***&lib=x".
        at = shown.find(ACCESS_KEY_QUERY, begin + 3);
    }
    return shown;
}

}  // namespace Zendra
