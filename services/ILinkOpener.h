#pragma once
// The platform's link opener, the one way out of the game to a web page, a store page or a social app:
// a link is opened only when its scheme is on the allow-list (from the settings, `https` and the store's
// and social apps' schemes); anything else (`javascript:`, `file:`, `intent:`, `data:`, a link without a
// scheme) is refused with a log line. Reports nothing back to the game but whether it was let through.
#include <memory>
#include <string>
#include <vector>

namespace services {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;

    // False when the link is refused (logged) or the system could not open it.
    bool Open(const std::string& url);

    // The schemes let through, lower case; the settings' list until replaced.
    const std::vector<std::string>& allowedSchemes() const { return m_allowedSchemes; }
    void SetAllowedSchemes(std::vector<std::string> schemes);

    // The link's scheme in lower case when it is on `allowed` and the link is well formed; "" otherwise.
    static std::string AllowedScheme(const std::string& url, const std::vector<std::string>& allowed);

    // The installed opener; the local one (the desktop's browser) when none was installed.
    static std::shared_ptr<ILinkOpener> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<ILinkOpener> opener);

protected:
    ILinkOpener();
    // Opens a link that passed the allow-list.
    virtual bool Launch(const std::string& url) = 0;

private:
    std::vector<std::string> m_allowedSchemes;
};

}  // namespace services
