#pragma once
// Facts about the device the game runs on: whether the internet can be reached and how, and the language
// the system is set to. Both can be set by hand (tests, the command line); safe from any thread.
#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The languages the game tells apart.
enum class SystemLanguage { English, Korean };

class Device {
public:
    // A desktop is taken to sit on a local network unless told otherwise.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Korean when the locale (LC_ALL, else LC_MESSAGES, else LANG) names the Korean language ("ko",
    // "ko_KR.UTF-8"), English otherwise; or the language set by hand.
    static SystemLanguage systemLanguage();
    // Sets the language by hand; none goes back to reading the locale.
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    // The language a locale name stands for, by the rule above.
    static SystemLanguage LanguageOfLocale(const char* locale);
};

}  // namespace engine
