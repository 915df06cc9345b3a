#include "engine/device/Device.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::atomic<NetworkReachability> s_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
// -1: read the locale; otherwise the SystemLanguage set by hand.
std::atomic<int> s_language{-1};

}  // namespace

NetworkReachability Device::internetReachability() { return s_reachability.load(); }

void Device::SetInternetReachability(NetworkReachability reachability) { s_reachability.store(reachability); }

SystemLanguage Device::systemLanguage() {
    if (int set = s_language.load(); set >= 0) return static_cast<SystemLanguage>(set);
    // The first variable that is set and not empty decides, as it does for the system's own messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageOfLocale(value);
    }
    return SystemLanguage::English;
}

void Device::SetSystemLanguage(std::optional<SystemLanguage> language) {
    s_language.store(language ? static_cast<int>(*language) : -1);
}

SystemLanguage Device::LanguageOfLocale(const char* locale) {
    // The language code must be "ko" itself: "kok" (Konkani) or "kon" (Kongo) are other languages.
    if (!locale || std::tolower(static_cast<unsigned char>(locale[0])) != 'k' ||
        std::tolower(static_cast<unsigned char>(locale[1])) != 'o')
        return SystemLanguage::English;
    return std::isalpha(static_cast<unsigned char>(locale[2])) ? SystemLanguage::English : SystemLanguage::Korean;
}

}  // namespace engine
