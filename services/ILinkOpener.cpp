/*
 * Passes a link to the platform only after checking its scheme and shape. The constructor takes
 * the allow-list from the online settings, Open checks each link with AllowedScheme, and a link
 * that passes goes unchanged to the derived class's Launch. The process's one opener is kept here
 * too, the local form by default.
 */
#include "services/ILinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "services/InstalledService.h"
#include "services/LocalLinkOpener.h"
#include "services/LogRedaction.h"
#include "services/OnlineSettings.h"

namespace services {

namespace {

constinit InstalledService<ILinkOpener> s_installed;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

ILinkOpener::ILinkOpener() {
    SetAllowedSchemes(OnlineSettings::Get().links.allowedSchemes);
}

void ILinkOpener::SetAllowedSchemes(std::vector<std::string> schemes) {
    // AllowedScheme lowers the link's scheme but compares it exactly, so an entry left as "HTTPS"
    // would never match.
    for (std::string& scheme : schemes) scheme = Lower(scheme);
    m_allowedSchemes = std::move(schemes);
}

std::string ILinkOpener::AllowedScheme(const std::string& url, const std::vector<std::string>& allowed) {
    // No spaces or control characters anywhere: a browser would trim or reinterpret them.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return {};
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    const std::string scheme = Lower(url.substr(0, colon));
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) return {};
    // Every allowed link names a place after "//" (a host, an app's page).
    if (url.compare(colon + 1, 2, "//") != 0 || url.size() <= colon + 3) return {};
    return scheme;
}

bool ILinkOpener::Open(const std::string& url) {
    if (AllowedScheme(url, m_allowedSchemes).empty()) {
        // Only the first 64 characters reach the log, so a very long link cannot flood it.
        engine::Log::Write(engine::LogLevel::Warning, "LinkOpener: the link '" +
                                                          LinkForLog(url.substr(0, 64)) +
                                                          "' is refused: its scheme is not allowed");
        return false;
    }
    return Launch(url);
}

std::shared_ptr<ILinkOpener> ILinkOpener::DefaultInstance() {
    return s_installed.Get([] { return std::make_shared<LocalLinkOpener>(); });
}

void ILinkOpener::SetDefaultInstance(std::shared_ptr<ILinkOpener> opener) {
    s_installed.Set(std::move(opener));
}

}  // namespace services
