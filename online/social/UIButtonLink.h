#pragma once
// The scene button that opens a fixed link through the link opener: its own link when set, else the
// global one (the prize event's winner form sets that).
#include <string>

#include "engine/Component.h"

namespace Zendra {

class UIButtonLink : public engine::Component {
public:
    std::string urlLinkGlobal;
    // The maker's developer page of the settings by default.
    std::string urlLinkAndroid;
    std::string urlLinkOneStore;
    std::string urlLinkIPhone;

    UIButtonLink();

    const std::string& urlCurrentPlatform() const {
        return urlLinkAndroid.empty() ? urlLinkGlobal : urlLinkAndroid;
    }
    void SetGlobalLink(const std::string& url) { urlLinkGlobal = url; }
    void OnClickLink();

protected:
    void Start() override;
};

}  // namespace Zendra
